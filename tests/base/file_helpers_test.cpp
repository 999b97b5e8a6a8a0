// Text file streams, file replacement and the trash, on real files in a temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "base/file_helpers.h"
#include "base/program.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// mkdtemp overwrites the six X characters in place with the name it picked, so it needs a writable
// buffer of its own; the std::string copy gives it one.
fs::path MakeTemporaryFolder(const fs::path& parent) {
    std::string name = (parent / "playdex-files-XXXXXX").string();
    return ::mkdtemp(name.data());
}

// Points the program's folders and XDG_DATA_HOME into a fresh temporary folder for each test, and
// puts both back afterwards. Both are process-wide, so tests built on this fixture cannot share a
// process with code running in parallel that reads them.
class FileOperationsTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, and the body runs last, so
    // savedFolders holds the real folders before the body replaces them.
    FileOperationsTest()
        : savedFolders(Program().folders), root(MakeTemporaryFolder(fs::temp_directory_path())) {
        Program().folders = TFolders::For(root / "program", root / "data");
        fs::create_directories(Program().folders.home);
        const char* xdg = std::getenv("XDG_DATA_HOME");
        // The value is copied before setenv, which may invalidate the pointer getenv returned. The
        // optional keeps "not set" apart from "set to an empty string", so that the destructor can
        // restore either state exactly.
        savedXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
        ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    }
    ~FileOperationsTest() override {
        if (savedXdg)
            ::setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        Program().folders = savedFolders;
        fs::remove_all(root);
    }

    // Binary mode keeps \r\n as given. The unnamed stream is destroyed at the end of the
    // statement, so the content is flushed and the file closed before the next line of a test
    // reads it.
    static void Put(const fs::path& file, const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    }
    // A file that is missing or cannot be opened also yields an empty string, so a comparison with
    // text proves that the file exists but a comparison with "" does not.
    static std::string Get(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts direct entries only, without descending into subfolders; a folder that does not exist
    // makes the iterator throw.
    std::size_t EntriesIn(const fs::path& folder) const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
        return count;
    }

    TFolders savedFolders;
    fs::path root;
    std::optional<std::string> savedXdg;
};

// ---- TTextFileStream ----

TEST_F(FileOperationsTest, ANewPrivateFileIsWrittenOnceAndNeverOverwritten) {
    const fs::path file = root / "report.html";
    ASSERT_TRUE(WriteNewPrivateFile(file, "first\r\n"));
    EXPECT_EQ(Get(file), "first\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions: read
    // and write for the owner, nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Cleared first, so that the EEXIST checked below must come from the second call and not from
    // something earlier.
    errno = 0;
    EXPECT_FALSE(WriteNewPrivateFile(file, "second"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(Get(file), "first\r\n");
    EXPECT_FALSE(WriteNewPrivateFile(root / "missing" / "x.html", "text"));
    EXPECT_FALSE(fs::exists(root / "missing"));
}

TEST_F(FileOperationsTest, TextIsWrittenWithWindowsLineEnds) {
    const fs::path file = root / "export.txt";
    // Left in place beforehand so that a stream which appended in Create mode would fail the
    // comparison below.
    Put(file, "old content that must go");
    {
        TTextFileStream stream(file, TTextFileStream::TMode::Create);
        // Write adds no line end, so the two pieces join into "Toys £5" and the bare WriteLn ends
        // that line.
        stream.Write("Toy");
        stream.Write("s £5");
        stream.WriteLn();
        stream.WriteLn("line");
        stream.WriteKeyValue("Key", "Value=1");
        stream.Close();
        EXPECT_THROW(stream.Write("after closing"), EFileStreamError);
    }
    EXPECT_EQ(Get(file), "Toys £5\r\nline\r\nKey=Value=1\r\n");
    struct stat info {};
    // Shows that the file does not exist yet; the 0600 checked below is therefore the mode the
    // stream gives a new file, not one it found.
    ASSERT_EQ(::stat((root / "new.txt").c_str(), &info), -1);
    { TTextFileStream created(root / "new.txt", TTextFileStream::TMode::Create); }
    ASSERT_EQ(::stat((root / "new.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileOperationsTest, LinesAreReadUntilNoByteIsLeft) {
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not open another, so "one" and "one\n" both give one line
    // while "\n" gives one empty line. Tabs and form feeds stay; other control characters,
    // including a lone \r, are dropped. The s suffix on the last content keeps the bytes after its
    // \0, which a plain literal would cut off.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo\n\nthree", {"one", "two", "", "three"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"tab\there\fpage\n£ € ü\n", {"tab\there\fpage", "£ € ü"}},
        {"bell\a nul\0 esc\x1b cr\r end"s, {"bell nul esc cr end"}},
    };
    for (const auto& c : cases) {
        const fs::path file = root / "lines.txt";
        Put(file, c.content);
        TTextFileStream stream(file, TTextFileStream::TMode::Read);
        // The limit of ten lines in the loop below turns an Eof that never comes true into a
        // failed comparison instead of an endless test.
        std::vector<std::string> lines;
        while (!stream.Eof() && lines.size() < 10) lines.push_back(stream.ReadLn());
        EXPECT_EQ(lines, c.lines) << c.content;
        EXPECT_EQ(stream.ReadLn(), "");  // past the end
        EXPECT_TRUE(stream.Eof());
    }
    EXPECT_THROW(TTextFileStream(root / "missing.txt", TTextFileStream::TMode::Read),
                 EFileStreamError);
    EXPECT_THROW(TTextFileStream(root / "no folder" / "x.txt", TTextFileStream::TMode::Create),
                 EFileStreamError);
}

// ---- replacing and copying ----

TEST_F(FileOperationsTest, CopyFileOverReplacesTheTargetWhole) {
    const fs::path folder = root / "copies";
    fs::create_directory(folder);
    const fs::path from = folder / "from.bin", to = folder / "to.bin";
    std::string content;
    // The cast keeps the low eight bits, so i = 37 gives 259 and is stored as 3. As 7 is odd, each
    // run of 256 bytes holds every byte value once, zero and line ends among them.
    for (int i = 0; i < 200000; ++i) content += static_cast<char>(i * 7);
    Put(from, content);
    ::chmod(from.c_str(), 0640);
    // Longer than the 200000 bytes of the source, so a copy that wrote over the old bytes without
    // cutting the rest would leave a tail.
    Put(to, std::string(500000, 'x'));
    CopyFileOver(from, to);
    EXPECT_EQ(Get(to), content);
    struct stat info {};
    ASSERT_EQ(::stat(to.c_str(), &info), 0);
    // The permissions come from the source, not from the target that was replaced.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(EntriesIn(folder), 2u);  // nothing left behind

    Put(to, "untouched");
    EXPECT_THROW(CopyFileOver(folder / "missing", to), std::system_error);
    EXPECT_THROW(CopyFileOver(root, to), std::system_error);  // a folder is not copied
    EXPECT_THROW(CopyFileOver(from, folder / "no folder" / "to.bin"), std::system_error);
    EXPECT_EQ(Get(to), "untouched");
    EXPECT_EQ(EntriesIn(folder), 2u);
}

TEST_F(FileOperationsTest, ReplacingALinkNeverWritesThroughIt) {
    const fs::path target = root / "target.txt", link = root / "link.txt";
    Put(target, "the link's target");
    fs::create_symlink(target, link);
    // The new file takes the link's place in the folder: the link itself disappears and the file
    // it pointed to keeps its text.
    ReplaceFileContents(link, "new content");
    EXPECT_EQ(Get(target), "the link's target");
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(Get(link), "new content");
}

// ---- the trash ----

TEST_F(FileOperationsTest, DeletedFilesGoToTheDesktopTrashWithTheirOrigin) {
    const fs::path trash = root / "xdg" / "Trash";
    // Both the space and the percent sign must be encoded in the Path line, while the name under
    // files keeps them as they are.
    const fs::path item = root / "a b%.txt";
    Put(item, "first");
    ASSERT_TRUE(DeleteToRecycleBin(item));
    EXPECT_FALSE(fs::exists(item));
    EXPECT_EQ(Get(trash / "files" / "a b%.txt"), "first");
    const std::string info = Get(trash / "info" / "a b%.txt.trashinfo");
    // Percent signs have to be replaced first. "a b%" then becomes "a b%25" and "a%20b%25"; the
    // other way round, the percent sign of each "%20" would be encoded again as "%2520".
    const std::string encoded = std::regex_replace(
        std::regex_replace(root.string(), std::regex("%"), "%25"), std::regex(" "), "%20");
    EXPECT_TRUE(std::regex_match(
        info, std::regex("\\[Trash Info\\]\nPath=" + encoded +
                         "/a%20b%25\\.txt\n"
                         "DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
        << info;
    struct stat mode {};
    ASSERT_EQ(::stat(trash.c_str(), &mode), 0);
    EXPECT_EQ(mode.st_mode & 0777, 0700u);

    // The same name again gets a name of its own.
    Put(item, "second");
    ASSERT_TRUE(DeleteToRecycleBin(item));
    EXPECT_EQ(Get(trash / "files" / "a b%.2.txt"), "second");
    EXPECT_TRUE(fs::exists(trash / "info" / "a b%.2.txt.trashinfo"));

    // Folders go whole; a link goes as a link and its target stays.
    fs::create_directories(root / "folder" / "inner");
    // The trailing slash leaves the path with an empty last component, so the name "folder" has to
    // be taken from the part before it.
    ASSERT_TRUE(DeleteToRecycleBin(root / "folder/"));
    EXPECT_TRUE(fs::is_directory(trash / "files" / "folder" / "inner"));
    Put(root / "kept.txt", "kept");
    fs::create_symlink(root / "kept.txt", root / "link");
    ASSERT_TRUE(DeleteToRecycleBin(root / "link"));
    EXPECT_TRUE(fs::is_symlink(trash / "files" / "link"));
    EXPECT_EQ(Get(root / "kept.txt"), "kept");

    EXPECT_FALSE(DeleteToRecycleBin(root / "missing"));
    EXPECT_FALSE(DeleteToRecycleBin(root / "xdg"));  // would go inside itself
    EXPECT_TRUE(fs::exists(root / "xdg"));
}

TEST_F(FileOperationsTest, ATrashFolderThatIsALinkIsNotUsed) {
    fs::create_directories(root / "xdg");
    fs::create_directories(root / "elsewhere");
    fs::create_symlink(root / "elsewhere", root / "xdg" / "Trash");
    Put(root / "item", "x");
    // A refusal must leave the item where it was and put nothing into the folder behind the link.
    EXPECT_FALSE(DeleteToRecycleBin(root / "item"));
    EXPECT_TRUE(fs::exists(root / "item"));
    EXPECT_EQ(EntriesIn(root / "elsewhere"), 0u);
}

// An item on another file system than the desktop trash goes to the program's own trash.
TEST_F(FileOperationsTest, ItemsOnAnotherFileSystemUseTheProgramsTrash) {
    struct stat here {
    }, shm{};
    // A rename cannot cross file systems, which is the case wanted here; with equal device numbers
    // the desktop trash would be within reach and the test would prove nothing.
    if (::stat(root.c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 ||
        here.st_dev == shm.st_dev)
        GTEST_SKIP() << "needs /dev/shm on a file system of its own";
    const fs::path otherRoot = MakeTemporaryFolder("/dev/shm");
    ::setenv("XDG_DATA_HOME", (otherRoot / "xdg").c_str(), 1);
    Put(root / "item.txt", "data");
    // Results are collected before the second folder is removed and before the first ASSERT,
    // because a failing ASSERT leaves the test at once and the fixture removes only root.
    const bool moved = DeleteToRecycleBin(root / "item.txt");
    const bool desktopTrashUsed = fs::exists(otherRoot / "xdg" / "Trash");
    fs::remove_all(otherRoot);
    ASSERT_TRUE(moved);
    EXPECT_FALSE(desktopTrashUsed);
    const fs::path trash = Program().folders.home / "trash";
    EXPECT_EQ(Get(trash / "files" / "item.txt"), "data");
    EXPECT_NE(Get(trash / "info" / "item.txt.trashinfo").find("\nPath=" + root.string()),
              std::string::npos);
}

}  // namespace
}  // namespace playdex::testing
