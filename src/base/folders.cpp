#include "base/folders.h"

#include "base/percent_encoding.h"
#include "base/program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <pwd.h>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace playdex {

namespace fs = std::filesystem;

TFolders TFolders::For(const fs::path& program, const fs::path& data) {
    TFolders f;
    f.program = program;
    f.programImages = program / "images";
    f.userGuide = program / "user guide";
    f.data = data;
    f.home = data / "home";
    f.dataFiles = f.home / "data";
    f.dataImages = f.home / "images";
    f.backup = f.home / "backup";
    f.errorReports = f.home / "error reports";
    f.config = f.home / "config";
    f.logs = f.home / "logs";
    f.reports = f.home / "reports";
    f.letters = f.home / "letters";
    return f;
}

// Walks down from the root and makes each missing level in turn; levels that already exist keep
// the mode they have.
void MakePrivateFolder(const fs::path& folder) {
    fs::path partial;
    for (const auto& part : folder) {
        partial /= part;
        std::error_code ec;
        if (fs::is_directory(partial, ec)) continue;
        // EEXIST is accepted because another process may create the folder between the check and
        // mkdir.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            throw std::system_error(errno, std::generic_category(),
                                    "Cannot create folder \"" + partial.string() + "\"");
    }
}

void TFolders::CreateDataFolders() const {
    for (const fs::path* folder : {&data, &home, &dataFiles, &dataImages, &backup, &errorReports,
                                   &config, &logs, &reports, &letters})
        MakePrivateFolder(*folder);
}

bool TFolders::IsInsideProgramFolders(const fs::path& path) const {
    std::error_code ec;
    // Resolves symbolic links and ".." first, so a path cannot start with a program folder's name
    // and still lead elsewhere.
    fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    for (const fs::path* folder : {&program, &data}) {
        fs::path base = fs::weakly_canonical(*folder, ec);
        if (ec) continue;
        // Compares whole path components: with base /opt/app, /opt/app/images is inside but
        // /opt/app2 is not. The base folder itself counts as inside.
        auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
        if (b == base.end()) return true;
    }
    return false;
}

std::string FileLinkToPath(const std::string& link) {
    const std::string scheme = "file://";
    if (link.compare(0, scheme.size(), scheme) != 0) return {};
    // Decoding comes before the folder check, so an encoded ".." is judged as the path it becomes.
    std::string path = PercentDecode(link.substr(scheme.size()));
    // "file:///home/..." leaves one slash; the older form "file://home/..." none.
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    const TFolders& folders = Program().folders;
    return folders.IsInsideProgramFolders(path) ? path : std::string();
}

std::string FolderText(const fs::path& folder) {
    std::string text = folder.string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

std::string FolderLink(const fs::path& folder) {
    return "file://" + PercentEncode(FolderText(folder), "/");
}

fs::path DefaultDataFolder() {
    fs::path base;
    // A relative XDG_DATA_HOME is ignored. With HOME=/home/ann the base is then
    // /home/ann/.local/share; without HOME the password entry is used, and /tmp as a last resort.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : "/tmp";
        }
        base = fs::path(home) / ".local" / "share";
    }
    return base / "Lendora" / "Playdex";
}

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw std::runtime_error("Cannot find the program's own folder: " + ec.message());
    return exe.parent_path();
}

}  // namespace playdex
