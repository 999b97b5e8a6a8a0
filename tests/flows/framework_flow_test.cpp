// Framework pages in the real program: forms posted to the framework and picture requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

// The third argument of Form names the action that gets the post; the page it makes is then read
// from the viewer, not from the answer to the post.
TEST(FrameworkFlow, AFormPostedToTheFrameworkShowsItsPageInThatScreen) {
    TRunningPlaydex program;
    program.Attach();
    auto answer = program.Form({{"button", "Show"}}, "post", "viewLog");
    EXPECT_EQ(answer.status, 200) << answer.body;
    std::string page = program.Viewer();
    // Finding the text at position 0 means that the page starts with it.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 100);
    EXPECT_TRUE(Has(page, "<H1>View log</H1>"));
    EXPECT_TRUE(Has(page, "Dispatching action URL"));
}

// The picture is asked for before the log is opened, because the log page is where the reason for
// the 404 is read.
TEST(FrameworkFlow, APictureNoActionDrawsIsRefusedAndThePageGoesOn) {
    TRunningPlaydex program;
    program.Attach();
    auto picture = program.Get("/graph.noSuchPicture.png");
    EXPECT_EQ(picture.status, 404);
    program.Event({{"type", "menu"}, {"item", "mnuViewLog"}});
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Cannot draw the picture &quot;graph.noSuchPicture.png&quot;")) << page;
    EXPECT_TRUE(Has(page,
                    "There is no Action object registered for action "
                    "&quot;graph.noSuchPicture.png&quot;"));
}

TEST(FrameworkFlow, TheErrorReportIsTheFrameworkPageAndIsSavedAsShown) {
    TRunningPlaydex program;
    program.Attach();
    program.Form({}, "post", "page?name=<b>7</b>");
    std::string page = program.Viewer();
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 100);
    EXPECT_TRUE(Has(page, "<h2>Cause of error</h2>"));
    EXPECT_TRUE(Has(page, "<b>EMissingRCDATAResource</b>")) << page;
    // The name from the address arrives in upper case and escaped: <b>7</b> is shown as
    // &lt;B&gt;7&lt;/B&gt;.
    EXPECT_TRUE(Has(page, "HTML_&lt;B&gt;7&lt;/B&gt;")) << page;
    // Looks for the upper-case tag, since that is the form the name would have if it reached the
    // page unescaped.
    EXPECT_FALSE(Has(page, "<B>7</B>"));
    std::string saved;
    for (const auto& entry :
         std::filesystem::directory_iterator(program.DataFolder() / "home" / "error reports")) {
        std::ifstream in(entry.path());
        saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The page must name the path of each report found in the folder.
        EXPECT_TRUE(Has(page, "<i>" + entry.path().string() + "</i>"));
    }
    // With no report in the folder the text stays empty and this fails, so it also proves that one
    // was saved.
    EXPECT_EQ(saved.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_TRUE(Has(saved, "<b>EMissingRCDATAResource</b>"));
}

}  // namespace
}  // namespace playdex::testing
