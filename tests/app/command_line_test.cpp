/*
 * Checks the command line parser, the turning of file links into paths, and the data folders'
 * places and permissions. The parser gets its arguments as a list and reports trouble through a
 * string, which stays empty on success. The folder tests depend on process-wide state, namely the
 * folders held by Program() and the environment, so they set it before they call the code.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "base/folders.h"
#include "base/program.h"

namespace playdex::testing {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    auto line = TCommandLine::Parse(
        {"-debug", "-import6", "--data", "/tmp/x", "--port", "0", "--no-browser"}, error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(line.debug);
    EXPECT_TRUE(line.import6);
    EXPECT_EQ(line.dataFolder, "/tmp/x");
    EXPECT_EQ(line.port, 0);
    EXPECT_FALSE(line.openBrowser);
    // Port 0 can be asked for, as above, so a port that was not given reads as -1.
    EXPECT_EQ(TCommandLine::Parse({}, error).port, -1);
}

TEST(CommandLineTest, SaysWhatIsWrong) {
    // An empty folder name is treated like a missing one. Case matters in options: "-debug" is
    // taken above, "-Debug" is unknown.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--port", "http"}, "--port needs a port number from 0 to 65535, not \"http\""},
        {{"--port", "70000"}, "--port needs a port number from 0 to 65535, not \"70000\""},
        {{"--port"}, "--port needs a port number"},
        {{"--data"}, "--data needs a folder"},
        {{"--data", ""}, "--data needs a folder"},
        {{"-Debug"}, "Unknown option \"-Debug\""}};
    for (const auto& [arguments, message] : cases) {
        std::string error;
        TCommandLine::Parse(arguments, error);
        EXPECT_EQ(error, message);
    }
}

TEST(FoldersTest, FileLinksAreTakenOnlyInsideTheProgramFolders) {
    // FileLinkToPath gets no folders as arguments, so they must be in place before the first call.
    Program().folders = TFolders::For("/opt/playdex", "/home/ann/.local/share/Lendora/Playdex");
    EXPECT_EQ(FileLinkToPath("file:///home/ann/.local/share/Lendora/Playdex/home/logs"),
              "/home/ann/.local/share/Lendora/Playdex/home/logs");
    EXPECT_EQ(FileLinkToPath("file:///opt/playdex/user%20guide"), "/opt/playdex/user guide");
    // An empty result means refused. "/opt/playdexx" shares the text of the program folder but
    // lies beside it. "%2e%2e" decodes to "..", while "%252e%252e" decodes once to a plain name
    // "%2e%2e"; from there the three ".." after "x" still climb to /opt/etc.
    for (const char* link :
         {"file:///etc", "file:///opt/playdex/../../etc", "file:///opt/playdex/%2e%2e/etc",
          "file:///opt/playdexx", "http://example.org/",
          "file:///opt/playdex/%252e%252e/x/../../../etc"})
        EXPECT_EQ(FileLinkToPath(link), "") << link;
}

TEST(FoldersTest, EveryDataFolderIsMadeForItsUserAlone) {
    char base[] = "/tmp/playdex-folders-XXXXXX";
    ASSERT_TRUE(mkdtemp(base));
    // mkdtemp already makes its folder private, so the test uses a folder below it that
    // CreateDataFolders has to make.
    auto folders = TFolders::For("/opt/playdex", std::filesystem::path(base) / "data");
    folders.CreateDataFolders();
    for (const auto& folder :
         {folders.data, folders.home, folders.dataFiles, folders.dataImages, folders.backup,
          folders.errorReports, folders.config, folders.logs, folders.reports, folders.letters}) {
        struct stat info {};
        ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
        // The mask drops the file type bits that st_mode also holds.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace playdex::testing

namespace playdex::testing {
namespace {

TEST(FoldersTest, TheDefaultDataFolderFollowsXdgDataHome) {
    // The text is copied because setenv may invalidate the pointer that getenv gave.
    std::string saved = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DefaultDataFolder(), "/srv/data/Lendora/Playdex");
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored, as the standard says
    setenv("HOME", "/home/ann", 1);
    EXPECT_EQ(DefaultDataFolder(), "/home/ann/.local/share/Lendora/Playdex");
    if (saved.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace playdex::testing
