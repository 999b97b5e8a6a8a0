// The screens the window itself needs: help pages, error pages and message pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/main_window.h"
#include "app/screen_table.h"
#include "base/program.h"
#include "screens/base_screens.h"
#include "ui/error_pages.h"
#include "ui/screen_pages.h"
#include "ui/test_host.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;

class HelpTest : public ::testing::Test {
  protected:
    HelpTest() {
        // mkdtemp writes the name it has chosen over the X characters, so it needs an array of its
        // own and not a string literal.
        char base[] = "/tmp/playdex-help-XXXXXX";
        root_ = mkdtemp(base);
        fs::create_directories(root_ / "user guide");
        // The factory and the host are members with initializers, so they already exist when this
        // line runs. The folders therefore have to be looked up when a page is opened, not when
        // the host is made.
        Program().folders = TFolders::For(root_, root_ / "data");
    }
    ~HelpTest() override { fs::remove_all(root_); }
    // Binary mode writes the line ends exactly as given, which the test of joined lines depends
    // on.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "user guide" / name, std::ios::binary) << text;
    }
    fs::path root_;
    TScreenFactory factory = ProgramScreens();
    TTestHost host{factory};
};

TEST_F(HelpTest, LinesAreJoinedAndOnlyPlainCharactersKept) {
    Write("page.html",
          "<html><head><!-- base href=\"\" "
          "-->\r\n<title>Guide</title></head>\n<body>caf\xC3\xA9\tend\f\n"
          "<!-- base href=\"\" --></body></html>\n");
    ASSERT_TRUE(host.navigation.GoToScreen(ScreenCode::Help, "page.html#top", false));
    // Carriage returns, line feeds, the tab and both bytes of the accented letter are gone, while
    // the form feed stays. Only the first commented base tag becomes a real one pointing to
    // /userguide/; the second stays a comment. The #top of the address is not taken as part of the
    // file name.
    EXPECT_EQ(host.navigation.Current()->DocumentText(),
              "<html><head><base href=\"/userguide/\" /><title>Guide</title></head><body>cafend\f"
              "<!-- base href=\"\" --></body></html>");
}

TEST_F(HelpTest, EveryLinkOfAHelpPageOpensAnotherHelpPage) {
    Write("a.html", "<title>A</title>");
    Write("b.html", "<title>B</title>");
    host.navigation.GoToScreen(ScreenCode::Help, "a.html", false);
    EXPECT_TRUE(host.navigation.Current()->Click("b.html"));
    // The click only queues the move to the other page; the title changes once the message is
    // processed.
    host.navigation.ProcessQueuedMessage();
    EXPECT_EQ(host.navigation.Current()->DocumentTitle(), "B");
    // Without a page the help screen opens the one shown last.
    host.navigation.GoToScreen(ScreenCode::Help, "", false);
    EXPECT_EQ(host.navigation.Current()->DocumentTitle(), "B");
}

TEST_F(HelpTest, AMissingPageSaysSoAndNothingOutsideTheGuideIsRead) {
    // The file lies one level above the guide, so "../secret.html" names a file that does exist. A
    // plain join of folder and name would show it.
    std::ofstream(root_ / "secret.html") << "<title>secret</title>";
    TLogCapture log;
    for (const char* name :
         {"missing.html", "../secret.html", "/etc/passwd", "sub/../../secret.html"}) {
        // The move reports failure, yet the screen still has a document, and that document carries
        // the notice about the missing files.
        EXPECT_FALSE(host.navigation.GoToScreen(ScreenCode::Help, name, false)) << name;
        std::string page = host.navigation.Current()->DocumentText();
        EXPECT_NE(page.find("Help files are missing"), std::string::npos) << name;
        EXPECT_EQ(page.find("<title>secret"), std::string::npos) << name;
    }
    EXPECT_TRUE(log.Contains("THelpUI  cannot find help file "));
}

TEST(ErrorPageTest, EachLevelHasItsTitlePictureAndSentence) {
    struct Case {
        int level;
        const char* title;
        const char* image;
        // Level 7 is outside the four known levels and shows what happens to such a number: it
        // gets the general title "Bug".
        const char* opening;
    } cases[] = {
        {0, "Under Development", "roadcone.png", "This function is under development."},
        {1, "Minor Error", "bug.png", "A minor error has occured. This will not stop you"},
        {2, "Serious Error", "bug.png", "A serious error has occured. This function is not"},
        {3, "Fatal Error", "bug.png", "A fatal error has occured. Playdex should be restarted."},
        {7, "Bug", "bug.png", "A bug has occured. Bug"}};
    for (const auto& c : cases) {
        TBugReport report{c.level, "", ""};
        EXPECT_EQ(report.Title(), c.title);
        EXPECT_EQ(report.Image(), c.image);
        THTMLDocument page;
        // The cause and the log text contain characters with a meaning in HTML, so the checks
        // below can tell that both are escaped.
        WriteErrorPage(c.level, "the <cause>", page, "\"E\" - <bad>");
        std::string text = page.GetText();
        EXPECT_NE(text.find(std::string("<h2>") + c.title + "</h2>"), std::string::npos) << c.level;
        EXPECT_NE(text.find(c.opening), std::string::npos) << c.level;
        EXPECT_NE(text.find("The cause of this message was : <p><i>the &lt;cause&gt;</i>"),
                  std::string::npos);
        EXPECT_NE(text.find("<i>&quot;E&quot; - &lt;bad&gt;</i>"), std::string::npos);
        bool printable = text.find("To submit this as a bug please <a href=\"print\">print</a>") !=
                         std::string::npos;
        // Level 0 is a function not yet made rather than an error, so its page has neither the
        // print link nor the technical log.
        EXPECT_EQ(printable, c.level != 0) << c.level;
        EXPECT_EQ(text.find("Technical Log") != std::string::npos, c.level != 0) << c.level;
    }
    EXPECT_EQ((TBugReport{1, "", ""}).MessageBoxType(), "warning");
    EXPECT_EQ((TBugReport{3, "", ""}).MessageBoxType(), "error");
    EXPECT_EQ((TBugReport{0, "", ""}).MessageBoxType(), "information");
}

TEST(MessagePageTest, APictureBesideTheText) {
    THTMLDocument page;
    MessagePage(page, "Cancelled.", "cancel.png");
    std::string text = page.GetText();
    EXPECT_EQ(text.rfind("<html><head><title>Cancelled.</title>", 0), 0u);
    EXPECT_NE(text.find("<BODY><div class=\"appheader\">"), std::string::npos);
    EXPECT_NE(text.find("<br/><br/><br/><center><table border=\"0\" CELLSPACING=32>"),
              std::string::npos);
    EXPECT_NE(text.find("<td ALIGN=\"left\" "
                        "VALIGN=\"middle\">Cancelled.</td></tr></table></center></BODY></html>"),
              std::string::npos);
}

TEST(MemoryHistoryTest, TheRingKeepsTheNewest255AfterTheStartValue) {
    TMemoryHistory history;
    // Of the 300 samples the oldest 45 are overwritten, which leaves 255 and the start value: 256
    // in all. One sample on a fresh history gives 2, so the start value is there before any sample
    // is taken.
    for (int i = 0; i < 300; ++i) history.Sample();
    EXPECT_EQ(history.InTimeOrder().size(), 256u);
    TMemoryHistory fresh;
    fresh.Sample();
    EXPECT_EQ(fresh.InTimeOrder().size(), 2u);
}

}  // namespace
}  // namespace playdex::testing
