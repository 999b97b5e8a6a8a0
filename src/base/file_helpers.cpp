/*
 * Reads, replaces, copies and trashes files through POSIX calls, and reads or writes text files
 * through a C stream. Replacing and copying both go through TReplacement, which is constructed,
 * written and then committed in that order; leaving its scope before the commit keeps the old
 * file. Trashing picks a trash folder, makes its layout, then reserves a name with
 * WriteNewPrivateFile before renaming the item into it. Reading, replacing, copying and the text
 * stream report failure by throwing, while WriteNewPrivateFile and DeleteToRecycleBin return
 * false.
 */
#include "base/file_helpers.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "base/date_time.h"
#include "base/percent_encoding.h"
#include "base/program.h"

namespace playdex {

namespace fs = std::filesystem;

namespace {

// Takes the cause from errno, so it must follow the failed call directly, before another call can
// overwrite it.
[[noreturn]] void Fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// write() may take fewer bytes than offered, so the loop goes on with the rest: 4096 of 65536
// taken leaves 61440. A signal (EINTR) only means trying again; on false, errno is still that of
// the failed write.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// A new file beside the one it will replace; Commit() flushes it and renames it into place, and
// a file never committed is removed.
class TReplacement {
  public:
    // The new file lies in the target's own folder because rename() cannot cross file systems. For
    // "a.txt" the pattern is "./.a.txt.XXXXXX", and mkostemp writes the real name over the X's in
    // `name`.
    TReplacement(const fs::path& target, unsigned mode) : FTarget(target) {
        fs::path folder = target.parent_path();
        if (folder.empty()) folder = ".";
        std::string name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
        FFd = ::mkostemp(name.data(), O_CLOEXEC);
        if (FFd < 0) Fail("Cannot create a file in \"" + folder.string() + "\"");
        FTemporary = name;
        // mkostemp makes the file with mode 0600; fchmod sets the wanted bits exactly, without the
        // umask taking some away.
        if (::fchmod(FFd, mode & 07777) != 0) Fail("Cannot set the mode of \"" + name + "\"");
    }
    // Does nothing after a successful Commit(), which leaves FFd at -1 and FTemporary empty.
    ~TReplacement() {
        if (FFd >= 0) ::close(FFd);
        if (!FTemporary.empty()) ::unlink(FTemporary.c_str());
    }
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;

    void Write(const char* data, std::size_t size) {
        if (!WriteAll(FFd, data, size)) Fail("Cannot write \"" + FTemporary + "\"");
    }
    void Commit() {
        // The content must be on disk before the rename, or a crash could leave the final name on
        // a file whose data never arrived.
        if (::fsync(FFd) != 0) Fail("Cannot write \"" + FTemporary + "\"");
        const int fd = FFd;
        // Cleared before the close, so that the destructor cannot close the same number again when
        // close() reports an error.
        FFd = -1;
        if (::close(fd) != 0) Fail("Cannot write \"" + FTemporary + "\"");
        if (::rename(FTemporary.c_str(), FTarget.c_str()) != 0)
            Fail("Cannot replace \"" + FTarget.string() + "\"");
        // The temporary name is gone after the rename; clearing it tells the destructor there is
        // nothing to remove.
        FTemporary.clear();
        // The rename itself reaches the disk with the folder.
        fs::path folder = FTarget.parent_path();
        if (folder.empty()) folder = ".";
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A failure here is not reported, since the new file already stands in place.
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }

  private:
    fs::path FTarget;
    std::string FTemporary;
    int FFd = -1;
};

// Only absolute values count: a relative XDG_DATA_HOME is passed over, and a missing or relative
// HOME gives way to the user database. Empty when that has no entry either.
fs::path UserDataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') {
        const passwd* pw = ::getpwuid(::getuid());
        if (!pw) return {};
        home = pw->pw_dir;
    }
    return fs::path(home) / ".local" / "share";
}

// The device of the folder or, while it does not exist yet, of its nearest existing parent.
bool DeviceOf(fs::path folder, dev_t& device) {
    struct stat info {};
    while (::stat(folder.c_str(), &info) != 0) {
        // Only a missing folder sends the search upwards; another error, such as no permission,
        // ends it. The root is its own parent, which stops the loop.
        if (errno != ENOENT || folder == folder.parent_path()) return false;
        folder = folder.parent_path();
    }
    device = info.st_dev;
    return true;
}

// True when `path` is a real folder (not a symbolic link), made with mode 0700 when missing.
bool RealFolder(const fs::path& path) {
    // EEXIST is no failure yet: what is there may be a file or a link, so lstat, which does not
    // follow links, decides.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeTrash(const fs::path& trash) {
    std::error_code ec;
    // The error is not looked at here: if the parent could not be made, the mkdir for the trash
    // fails and the result is false.
    fs::create_directories(trash.parent_path(), ec);
    return RealFolder(trash) && RealFolder(trash / "files") && RealFolder(trash / "info");
}

std::string EncodeTrashPath(const std::string& path) {
    return PercentEncode(path, "/");
}

// Reserves a free name by creating its info file first, as the trash's readers expect, then
// moves the item in.
bool MoveIntoTrash(const fs::path& item, const fs::path& trash) {
    const std::string stem = item.stem().string();
    const std::string extension = item.extension().string();
    std::string content = "[Trash Info]\nPath=" + EncodeTrashPath(item.string()) +
                          "\nDeletionDate=" + FormatDateTime("yyyy-mm-dd'T'hh:nn:ss", Now()) + "\n";
    // "a.txt" is tried as it is, then as "a.2.txt", "a.3.txt" and so on up to 1000.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::string name = attempt == 1 ? item.filename().string()
                                              : stem + "." + std::to_string(attempt) + extension;
        const fs::path info = trash / "info" / (name + ".trashinfo");
        const fs::path target = trash / "files" / name;
        // Creating the info file fails when it exists, so two programs cannot reserve the same
        // name. EEXIST leads to the next number; any other error would meet every name and ends
        // the attempt.
        if (!WriteNewPrivateFile(info, content)) {
            if (errno == EEXIST) continue;
            return false;
        }
        struct stat existing {};
        // rename() would silently replace a file left in "files" without its info file, so the
        // name is checked first. lstat also sees a link whose target is missing.
        const bool taken = ::lstat(target.c_str(), &existing) == 0;
        if (taken || ::rename(item.c_str(), target.c_str()) != 0) {
            ::unlink(info.c_str());
            if (taken) continue;
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace

// Until the rename in Commit() the old file is untouched, so a failed write leaves it whole.
void ReplaceFileContents(const fs::path& file, std::string_view content, unsigned mode) {
    TReplacement replacement(file, mode);
    replacement.Write(content.data(), content.size());
    replacement.Commit();
}

bool WriteNewPrivateFile(const fs::path& file, std::string_view content) {
    // O_EXCL makes the check and the creation one step, and an existing symbolic link counts as a
    // file already there.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = WriteAll(fd, content.data(), content.size());
    // Kept aside because close() and unlink() may change errno, which MoveIntoTrash reads after a
    // false result. A close error counts only when the writing succeeded, so the first cause is
    // the one reported.
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(file.c_str());
        errno = error;
    }
    return written;
}

std::string ReadFileContents(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("Cannot open \"" + file.string() + "\"");
    // Closes the file on return and on a throw alike; Fail has read errno by then.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::string content;
    char buffer[65536];
    // Reads until read() returns 0 instead of relying on a size asked beforehand, so a file that
    // grows meanwhile is still read to its end.
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail("Cannot read \"" + file.string() + "\"");
        if (got == 0) return content;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

void CopyFileOver(const fs::path& from, const fs::path& to) {
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) Fail("Cannot open \"" + from.string() + "\"");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{source};
    struct stat info {};
    if (::fstat(source, &info) != 0) Fail("Cannot read \"" + from.string() + "\"");
    // Opening a folder for reading succeeds, so the kind is checked here. No call has failed,
    // hence the explicit EINVAL instead of errno.
    if (!S_ISREG(info.st_mode))
        throw std::system_error(EINVAL, std::generic_category(),
                                "Not a file: \"" + from.string() + "\"");
    // Made only once the source is known to be a regular file. The mask drops the set-user-ID and
    // similar bits: 04755 becomes 0755.
    TReplacement replacement(to, info.st_mode & 0777);
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot read \"" + from.string() + "\"");
        }
        replacement.Write(buffer, static_cast<std::size_t>(got));
    }
    replacement.Commit();
}

bool DeleteToRecycleBin(const fs::path& path) {
    std::error_code ec;
    // Normalised as text only, so a symbolic link is not resolved to its target. The info file
    // records this absolute path.
    fs::path item = fs::absolute(path, ec).lexically_normal();
    if (ec) return false;
    // "/a/b/" ends in an empty name; its parent path is "/a/b", the item meant. The root still has
    // no name after this and is refused.
    if (!item.has_filename()) item = item.parent_path();
    if (!item.has_filename() || item.filename() == "..") return false;
    struct stat itemInfo {};
    if (::lstat(item.c_str(), &itemInfo) != 0) return false;

    const fs::path dataHome = UserDataHome();
    const fs::path homeTrash = dataHome.empty() ? fs::path() : dataHome / "Trash";
    dev_t trashDevice{};
    // The home trash is used only on the item's own file system, because the move is a plain
    // rename.
    const bool sameDevice =
        !homeTrash.empty() && DeviceOf(homeTrash, trashDevice) && trashDevice == itemInfo.st_dev;
    const fs::path& programHome = Program().folders.home;
    fs::path trash;
    if (sameDevice)
        trash = homeTrash;
    else if (programHome.is_absolute())
        trash = programHome / "trash";
    if (trash.empty() || !MakeTrash(trash)) return false;
    // Never move a folder into itself.
    const auto [itemEnd, trashAt] =
        std::mismatch(item.begin(), item.end(), trash.begin(), trash.end());
    // All parts of the item matched the start of the trash path, so the trash is the item or lies
    // inside it: "/u/.local" against "/u/.local/share/Trash". Whole names are compared, so
    // "/u/.loc" does not match.
    if (itemEnd == item.end()) return false;
    return MoveIntoTrash(item, trash);
}

TTextFileStream::TTextFileStream(const fs::path& file, TMode mode) : FFile(file) {
    if (mode == TMode::Read) {
        FStream = std::fopen(file.c_str(), "rbe");
        if (!FStream)
            throw EFileStreamError("Cannot open file \"" + file.string() + "\". " +
                                   std::strerror(errno));
        // One byte is read ahead and put back, so Eof() is already true for an empty file before
        // the first ReadLn().
        const int next = std::getc(FStream);
        FEof = next == EOF;
        if (!FEof) std::ungetc(next, FStream);
        return;
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) FStream = ::fdopen(fd, "wb");
    if (!FStream) {
        const int error = errno;
        // A successful fdopen takes over the descriptor; only when it failed must it be closed
        // here, after errno was saved.
        if (fd >= 0) ::close(fd);
        throw EFileStreamError("Cannot create file \"" + file.string() + "\". " +
                               std::strerror(error));
    }
    FEof = true;
}

// The result of fclose is lost here, so a writer that must know whether its text arrived calls
// Close() first.
TTextFileStream::~TTextFileStream() {
    if (FStream) std::fclose(FStream);
}

void TTextFileStream::CheckWrite(bool ok) {
    if (!ok) throw EFileStreamError("Cannot write to \"" + FFile.string() + "\"");
}

void TTextFileStream::Write(std::string_view text) {
    CheckWrite(FStream != nullptr);
    // fwrite may only fill the stream's buffer, so a full disk can show up as late as Close().
    if (!text.empty()) CheckWrite(std::fwrite(text.data(), 1, text.size(), FStream) == text.size());
}

void TTextFileStream::WriteLn(std::string_view text) {
    Write(text);
    Write("\r\n");
}

void TTextFileStream::WriteKeyValue(std::string_view key, std::string_view value) {
    Write(key);
    Write("=");
    WriteLn(value);
}

std::string TTextFileStream::ReadLn() {
    std::string line;
    if (!FStream) return line;
    int c;
    // getc gives bytes as 0 to 255, so the bytes of UTF-8 letters pass the test for 32 and above.
    // "ab\r\n" gives "ab".
    while ((c = std::getc(FStream)) != EOF && c != '\n')
        if (c >= 32 || c == '\t' || c == '\f') line += static_cast<char>(c);
    // Looks one byte past the line feed, so a file ending in a line feed does not yield an extra
    // empty line.
    const int next = c == EOF ? EOF : std::getc(FStream);
    FEof = next == EOF;
    if (!FEof) std::ungetc(next, FStream);
    return line;
}

void TTextFileStream::Close() {
    if (!FStream) return;
    std::FILE* stream = FStream;
    // fclose ends the stream even when it fails, so the pointer is cleared first: the destructor
    // will not close it again, a second Close() does nothing, and a later Write throws.
    FStream = nullptr;
    CheckWrite(std::fclose(stream) == 0);
}

}  // namespace playdex
