// The layers of src/: each folder includes only itself and the folders below it, and tests/
// mirrors src/. The table here is the rule; docs/layers.md explains it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each folder of src/ and the folders it may include besides itself, from the bottom up.
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
    // The static table is built on the first call and then returned by reference to each caller.
    // Nothing is inherited between rows: "ui" must name "base" itself although "framework", which
    // it may include, names it too. A folder left out of a row is forbidden to it, so "screens"
    // and "pages" can't include each other, and "html" can't include "db". A new folder of src/
    // needs a row here and a place in the rows of the folders that use it.
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"base", {}},
        {"db", {"base"}},
        {"domain", {"base", "db"}},
        {"images", {"base", "db", "domain"}},
        {"html", {"base"}},
        {"web", {"base", "html"}},
        {"framework", {"base", "db", "domain", "html", "web"}},
        {"ui", {"base", "db", "domain", "images", "html", "web", "framework"}},
        {"screens", {"base", "db", "domain", "images", "html", "web", "framework", "ui"}},
        {"pages", {"base", "db", "domain", "images", "html", "web", "framework", "ui"}},
        {"app", {"base", "db", "domain", "images", "html", "web", "framework", "ui", "screens", "pages"}},
    };
    return allowed;
}

// One line "file:line: includes folder" for every include the table does not allow, and one for
// every folder the table does not know.
std::vector<std::string> LayerViolations(const fs::path& sourceRoot) {
    // Captures the part of a quoted include before its first slash: `#  include "ui/screen.h"`
    // gives "ui". Angle-bracket includes and quoted names without a slash don't match and so
    // aren't checked. The folder name may hold letters and underscores but no digits, so a folder
    // with a digit in its name would need a wider pattern.
    static const std::regex include(R"(^\s*#\s*include\s+"([A-Za-z_]+)/)");
    std::vector<std::string> violations;
    const auto& allowed = AllowedIncludes();
    // The order in which a directory is walked is unspecified, and so is the order of the
    // violations; the tests below compare them as sets.
    for (const auto& folder : fs::directory_iterator(sourceRoot)) {
        if (!folder.is_directory()) continue;
        const std::string name = folder.path().filename().string();
        const auto rule = allowed.find(name);
        // An unknown folder is reported once and its files aren't read, since there is no rule to
        // hold them against.
        if (rule == allowed.end()) {
            violations.push_back(name + ": a folder with no place among the layers");
            continue;
        }
        for (const auto& file : fs::recursive_directory_iterator(folder.path())) {
            if (!file.is_regular_file()) continue;
            std::ifstream in(file.path());
            std::string line;
            // Every line is counted, blank ones and those without an include too, so the number is
            // the one an editor shows.
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const std::string target = match[1];
                // A target that isn't in the table at all is in no row either, so it is reported
                // like an include of a higher folder.
                if (target == name || rule->second.count(target)) continue;
                violations.push_back(fs::relative(file.path(), sourceRoot).string() + ":" +
                                     std::to_string(number) + ": includes " + target);
            }
        }
    }
    return violations;
}

// Creates the missing folders on the way to the file and accepts those already there, so tests can
// write files in any order. The unnamed stream is closed at the end of its statement, which puts
// the text on disk before LayerViolations reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Gives each test a small source tree of its own under the temporary folder, so the rule can be
// tried on made-up files instead of the real src/.
class LayerCheck : public ::testing::Test {
  protected:
    // The test's name in the path keeps the tests of this fixture out of each other's files.
    // Whatever an interrupted run left there is removed first, because a stray file would add
    // violations. The folder itself isn't made here: the first Write creates it.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("playdex-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

}  // namespace

// Holds the real src/ against the table. PLAYDEX_SOURCE_DIR has to be defined by the build as a
// string with the root of the source tree.
TEST(Layers, NoFolderOfSrcIncludesAFolderAboveIt) {
    const auto violations = LayerViolations(fs::path(PLAYDEX_SOURCE_DIR) / "src");
    std::string list;
    // All violations go into one message, so a single run shows everything there is to mend.
    for (const auto& v : violations) list += v + "\n";
    EXPECT_TRUE(violations.empty()) << list;
}

// Checks one direction: a folder of tests/ needs a partner in src/, but a folder of src/ without
// tests isn't reported. The names in ownFolders belong to the tests alone and are exempt.
TEST(Layers, EveryTestFolderMirrorsASourceFolder) {
    const std::set<std::string> ownFolders = {"flows", "browser", "support"};
    const fs::path src = fs::path(PLAYDEX_SOURCE_DIR) / "src";
    for (const auto& folder : fs::directory_iterator(fs::path(PLAYDEX_SOURCE_DIR) / "tests")) {
        if (!folder.is_directory()) continue;
        const std::string name = folder.path().filename().string();
        if (ownFolders.count(name)) continue;
        EXPECT_TRUE(fs::is_directory(src / name)) << "tests/" << name << " has no src/" << name;
    }
}

TEST_F(LayerCheck, AnIncludeOfAHigherFolderIsReported) {
    Write(root_ / "base/text.h", "#include <string>\n#include \"base/other.h\"\n");
    Write(root_ / "db/query.cpp", "#include \"base/text.h\"\n\n  #  include \"ui/screen.h\"\n");
    Write(root_ / "ui/screen.h", "#include \"db/query.h\"\n#include \"screens/search.h\"\n");
    Write(root_ / "app/main.cpp", "#include \"screens/search.h\"\n#include \"pages/welcome.h\"\n");
    const auto violations = LayerViolations(root_);
    const std::set<std::string> found(violations.begin(), violations.end());
    EXPECT_EQ(found, (std::set<std::string>{"db/query.cpp:3: includes ui",
                                            "ui/screen.h:2: includes screens"}));
}

TEST_F(LayerCheck, SiblingsAndUnknownFoldersAreReported) {
    Write(root_ / "domain/toy.cpp", "#include \"html/builders.h\"\n");
    Write(root_ / "screens/a.cpp", "#include \"pages/b.h\"\n");
    // "base" is open to every other folder in the table, yet "gadgets" is reported for having no
    // row, whatever it includes.
    Write(root_ / "gadgets/x.cpp", "#include \"base/text.h\"\n");
    const auto violations = LayerViolations(root_);
    const std::set<std::string> found(violations.begin(), violations.end());
    EXPECT_EQ(found, (std::set<std::string>{"domain/toy.cpp:1: includes html",
                                            "screens/a.cpp:1: includes pages",
                                            "gadgets: a folder with no place among the layers"}));
}
