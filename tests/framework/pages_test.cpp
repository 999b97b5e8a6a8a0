// The program's framework: its pages in screens, the error report, the log, graphs and pushers.
#include <gtest/gtest.h>

#include "base/program.h"
#include "framework/framework_test_support.h"
#include "framework/page_framework.h"
#include "pages/action_table.h"
#include "pages/error_report.h"
#include "ui/framework_adapter_ui.h"

namespace playdex::testing {
namespace {

// Draws a "picture" unless told to fail; with `nothing` it leaves no picture at all.
class TDrawAction : public TActionWithContext {
  public:
    // An int used as a flag. The query text of the url reaches it through publishProperties, so
    // "?fail=1" makes execute return Error before it puts a picture in the context.
    int fail = 0;
    int nothing = 0;
    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("fail", &Self::fail, true).Field("nothing", &Self::nothing, true);
    }
    // `fail` is tested first and wins over `nothing`. With both at 0 the stream goes into the
    // context under "graph" and the result is Success; with nothing=1 the result is still Success,
    // so the Success view is chosen although there is no picture for it to find.
    std::string execute() override {
        if (fail) return ActionStatus::Error;
        if (!nothing)
            context()->putObject("graph",
                                 std::make_unique<TMemoryStream>("PNG bytes", "image/png"));
        return ActionStatus::Success;
    }
};

// Empty on purpose: the tests below need only its class name, from which the title and heading are
// made, and the bare document its base class writes.
class TSampleReportView : public TXHTMLView {};

class ProgramFrameworkTest : public ::testing::Test {
  protected:
    // Logging is set up before the framework starts. The framework is kept in the program-wide
    // PageFramework(), which the tests, the error report and the adapter screen reach without
    // being handed it, so it must be filled before each test body runs.
    void SetUp() override {
        // The technical log, which the error report and the log page show.
        SetUpLogging(false, std::filesystem::temp_directory_path());
        PageFramework() = StartPageFramework();
    }
    // Two of the tests have already reset the pointer themselves; resetting an empty one does
    // nothing, so the same teardown fits them all.
    void TearDown() override { PageFramework().reset(); }

    // The order matters: InitFor gives the screen its url, GenerateDocument makes the page for it,
    // and only then does DocumentText have something to return. A new screen for each call keeps
    // one page from showing up in the check of the next.
    std::string ShowInScreen(const std::string& url) {
        TFrameworkAdapterUI screen;
        screen.InitFor(ScreenCode::FrameworkPage, url);
        screen.GenerateDocument();
        return screen.DocumentText();
    }
};

TEST_F(ProgramFrameworkTest, TheErrorReportIsAFrameworkPageWithEveryValueEscaped) {
    // Logged before the report is made, because the report is later searched for this very line.
    Logger().info("A log line with <markup> in it");
    // The message mixes quotes, an ampersand, tags and a line break. The first three must come out
    // as entities, while the \r\n must pass through unchanged.
    std::runtime_error problem("Cannot save \"Tom & Jerry\" <script>alert(1)</script>\r\nline 2");
    std::string page = RenderErrorReport(problem, "/tmp/Playdex Error Report 1 & 2.html");
    // rfind with position 0 can match only at the very start, so 0 means the page begins with the
    // doctype and a doctype further on would give npos.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 200);
    EXPECT_TRUE(Has(page, "<h1>Playdex Error Report</h1>"));
    EXPECT_TRUE(Has(page, "<i>/tmp/Playdex Error Report 1 &amp; 2.html</i>"));
    EXPECT_TRUE(Has(page, "<b>std::runtime_error</b>"));
    EXPECT_TRUE(Has(page,
                    "Cannot save &quot;Tom &amp; Jerry&quot; &lt;script&gt;alert(1)&lt;/"
                    "script&gt;\r\nline 2"));
    EXPECT_FALSE(Has(page, "<script>"));
    EXPECT_TRUE(Has(page, "<h2>Remedy</h2>"));
    EXPECT_TRUE(Has(page, "<td>7.0.97</td>"));
    // The technical log is written as the rows the log made, its own text escaped.
    EXPECT_TRUE(Has(page, "A log line with &lt;markup&gt; in it</td></tr>"));
    EXPECT_TRUE(Has(page, std::string(LoggingCSS())));
    EXPECT_FALSE(Has(page, "Unknown directive"));
    EXPECT_FALSE(Has(page, "cannot get field"));
}

TEST_F(ProgramFrameworkTest, WithoutTheFrameworkTheReportIsThePlainPage) {
    // With the framework gone RenderErrorReport must still return a page, and still escape the
    // message: "A & B" becomes "A &amp; B".
    PageFramework().reset();
    std::runtime_error problem("A & B");
    std::string page = RenderErrorReport(problem, "report.html");
    EXPECT_TRUE(Has(page, "Playdex Error Report"));
    EXPECT_TRUE(Has(page, "A &amp; B"));
}

TEST_F(ProgramFrameworkTest, TheLogIsShownInAScreen) {
    Logger().info("<script>alert(1)</script>");
    // The three spellings must give the same page, so the page word is matched without regard to
    // case.
    for (const char* url : {"viewlog", "viewLog", "VIEWLOG"}) {
        std::string page = ShowInScreen(url);
        EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << url;
        EXPECT_TRUE(Has(page, "<TITLE>View log</TITLE>")) << url;
        EXPECT_TRUE(Has(page, "<H1>View log</H1>")) << url;
        EXPECT_TRUE(Has(page, "&lt;script&gt;alert(1)&lt;/script&gt;")) << url;
        // Searches for the logged text with its tag, not for a bare script tag, so a script
        // element belonging to the page itself would not fail the check.
        EXPECT_FALSE(Has(page, "<script>alert")) << url;
    }
}

TEST_F(ProgramFrameworkTest, TheWelcomeWordShowsTheStartingPage) {
    std::string page = ShowInScreen("welcome");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_TRUE(Has(page, "Welcome to Playdex"));
}

TEST_F(ProgramFrameworkTest, AFailingPageShowsTheErrorPageInsideItsScreen) {
    // The failure must not escape from GenerateDocument: it becomes a page that quotes the url,
    // with its quotes escaped. The resource name in the message is the fragment's name in capitals
    // after "HTML_".
    std::string page = ShowInScreen("page?name=noSuchFragment");
    EXPECT_TRUE(Has(page, "<h2>Serious Error</h2>"));
    EXPECT_TRUE(Has(page, "Error while dispatching url &quot;page?name=noSuchFragment&quot;"));
    EXPECT_TRUE(Has(page, "Resource HTML_NOSUCHFRAGMENT not found")) << page;
    // Without a framework there is nothing to make even the error page with, so here the adapter
    // raises. RaisedMessage gives the exception's class, a colon and its text.
    PageFramework().reset();
    TFrameworkAdapterUI orphan;
    EXPECT_EQ(RaisedMessage([&] { orphan.GenerateDocument(); }),
              "EAssertionFailed: uFrameworkAdapterUI dispatcher is nil");
}

TEST_F(ProgramFrameworkTest, GraphRequestsAreAnsweredWithTheirPicture) {
    TFrameworkRegistry& registry = PageFramework()->registry();
    registry.registerAction<TDrawAction>("graph.test.png");
    // The status returned by execute picks the view: Success leads to TGraphView, which needs the
    // picture, and Error to TGraphErrorView, which answers with the placeholder.
    registry.mapView<TDrawAction, TGraphView>(ActionStatus::Success);
    registry.mapView<TDrawAction, TGraphErrorView>(ActionStatus::Error);
    TMemoryStream image;
    // TDrawAction publishes no field named x, so both flags stay 0 and the picture is drawn.
    // ASSERT is used because the lines after it read the image.
    ASSERT_TRUE(PageFramework()->drawGraph("graph.test.png?x=1", image));
    EXPECT_EQ(image.bytes, "PNG bytes");
    EXPECT_EQ(image.contentType, "image/png");
    // A graph that could not be drawn is answered with the placeholder picture.
    ASSERT_TRUE(PageFramework()->drawGraph("graph.test.png?fail=1", image));
    // The same stream is used again, so the earlier "PNG bytes" must have been replaced, not added
    // to.
    EXPECT_EQ(image.bytes, BadGraphPicture().bytes);
    EXPECT_EQ(image.contentType, "image/svg+xml");
    // Success without a picture is not answered with the placeholder: TGraphView finds no "graph"
    // and drawGraph raises. An address with no registered action raises too.
    std::string message =
        RaisedMessage([&] { PageFramework()->drawGraph("graph.test.png?nothing=1", image); });
    EXPECT_TRUE(Has(message, "Cannot get graph for view TGraphView")) << message;
    EXPECT_TRUE(Has(message, "Graph is nil")) << message;
    EXPECT_TRUE(Has(RaisedMessage([&] { PageFramework()->drawGraph("graph.none.png", image); }),
                    "There is no Action object registered"));
}

// ---- views and pushers

TEST(ViewTest, AnXHTMLViewIsADocumentTitledAfterItsClass) {
    // One leading T and a closing "View" are dropped, and a blank separates the words.
    // "TSampleReportView" gives "Sample Report ", keeping the blank that stood before "View".
    // "TView" keeps its only word, and "TReview" ends in a small "view", which is not the suffix.
    const std::pair<const char*, const char*> titles[] = {{"TLogView", "Log "},
                                                          {"TCalendarView", "Calendar "},
                                                          {"TSampleReportView", "Sample Report "},
                                                          {"TTimingsView", "Timings "},
                                                          {"TView", "View"},
                                                          {"TReview", "Review"}};
    for (const auto& [name, title] : titles) EXPECT_EQ(ViewTitleOf(name), title) << name;
    TSampleReportView view;
    // A view is used in the order start, make, getStream, stop. After stop the stream is empty, so
    // its text must be read before that.
    view.start();
    view.make();
    EXPECT_EQ(view.getStream(),
              "<!DOCTYPE html>\r\n<HTML><HEAD><TITLE>Sample Report </TITLE><STYLE></STYLE></HEAD>"
              "\r\n<BODY><H1>Sample Report </H1></BODY>\r\n</HTML>");
    view.stop();
    EXPECT_EQ(view.getStream(), "");
}

TEST(ViewTest, PushersDeliverWhereTheyShould) {
    TStringView fragment("<b>text</b>");
    TSampleReportView page;
    page.start();
    page.make();

    TStreamViewPusher stream;
    EXPECT_EQ(RaisedMessage([&] { stream.getStream(); }),
              "EStreamViewNotPushedException: No view has yet been pushed to this stream");
    // Pushes add up: two pages give both documents one after the other.
    stream.push(page);
    stream.push(page);
    EXPECT_EQ(stream.getStream(), page.getStream() + page.getStream());
    EXPECT_TRUE(
        Has(RaisedMessage([&] { stream.push(fragment); }), "ECannotReadStreamFromViewException"));
    // Clearing goes back to the state before the first push, so reading raises again instead of
    // giving an empty text.
    stream.clear();
    EXPECT_THROW(stream.getStream(), EStreamViewNotPushedException);

    TViewStringReceiver receiver;
    receiver.push(fragment);
    EXPECT_EQ(receiver.received(), "<b>text</b>");
    // Unlike the stream pusher, the receiver keeps just the last push: the fragment's text is
    // gone.
    receiver.push(page);
    EXPECT_EQ(receiver.received(), "TSampleReportView");  // a page gives only its class name

    TPageScreen screen;
    TPlaydexViewPusher main;
    EXPECT_EQ(RaisedMessage([&] { main.push(page); }),
              "EAssertionFailed: TPlaydexViewPusher.target is nil");
    {
        // The target holds only while this object lives. At the end of the block main.target() is
        // null again, and the screen still has the page, untouched by the fragment that was
        // refused.
        TPushTarget target(main, screen);
        main.push(page);
        EXPECT_THROW(main.push(fragment), ECannotReadStreamFromViewException);
    }
    EXPECT_EQ(main.target(), nullptr);
    EXPECT_EQ(screen.DocumentText(), page.getStream());

    EXPECT_EQ(RaisedMessage([] { TGraphViewPusher none(nullptr); }),
              "EGraphViewPusherException: TGraphViewPusher given nil HTMLViewer");
    TGraphAnswer answer;
    TGraphViewPusher graphs(&answer);
    // The viewer is given this time, but a page carries no image, so the push itself raises.
    EXPECT_EQ(RaisedMessage([&] { graphs.push(page); }),
              "EGraphViewPusherException: view does not have an image");
}

}  // namespace
}  // namespace playdex::testing
