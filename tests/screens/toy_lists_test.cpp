// The toy list (screen 5): its form, the toys of a category, branch and status in number order,
// the record cards, and the list a category link opens at once.
#include "screens/toy_list_ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/html_escape.h"
#include "base/program.h"
#include "base/screen_memory.h"
#include "domain/branches.h"
#include "domain/html_rows.h"
#include "domain/library_state.h"
#include "screens/stock_reports_support.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

class ToyListTest : public StockReportsTest {
  protected:
    // Fills in all four fields and the button, so a test names just the choices it cares about;
    // the printout is the plain list unless Records is asked for.
    TFormFields Choice(const std::string& category, const std::string& branch,
                       const std::string& status, const std::string& print = "List") {
        return TFormFields({{"Toy Category", category},
                            {"Branch", branch},
                            {"Toys", status},
                            {"Print", print},
                            {"button", "Ok"}});
    }
    // The cast is unchecked, so call this only while the toy list is the current screen.
    TListToy& List() { return static_cast<TToyListUI&>(Screen()).Toys(); }
};

TEST_F(ToyListTest, TheFormAsksForCategoryBranchToysAndPrintout) {
    // Has to be set before the form opens, because the form marks the window's branch as chosen.
    host.branch = "NTH";
    const std::string page = Open(ScreenCode::ToyList);
    EXPECT_EQ(Screen().ClassName(), "TToyListUI");
    EXPECT_TRUE(Has(page, "<title>Choose your list of Toys</title>"));
    // Four categories with ALL* make a drop-down list; three choices or fewer are radio buttons.
    EXPECT_TRUE(Has(page, "<select name=\"Toy Category\""));
    EXPECT_TRUE(Has(page, "name=\"Branch\" VALUE = \"NTH\" checked"));
    EXPECT_TRUE(Has(page, "name=\"Toys\" VALUE = \"All\" checked"));
    EXPECT_TRUE(Has(page, "name=\"Toys\" VALUE = \"Written Off only\""));
    EXPECT_TRUE(Has(page, "name=\"Print\" VALUE = \"List\" checked"));
}

TEST_F(ToyListTest, EachChoiceListsItsToysInNumberOrder) {
    // The numbers are compared in order as well as by content: AB10/1 must come after AB2/1, which
    // plain text order would turn round. AB10/1 and PZ1/1 are the toys written off, so they are
    // missing from the cases with active toys.
    struct Case {
        std::string category, branch, status, title;
        std::vector<std::string> numbers;
    } cases[] = {
        // A category of two letters takes none of the toys of ABC.
        {"AB",
         "ALL*",
         "All",
         "List of all Toys in Category AB \"Activity boards\"",
         {"AB1/1", "AB2/1", "AB10/1"}},
        {"ALL*", "ALL*", "Written Off only", "List of Written Off Toys", {"AB10/1", "PZ1/1"}},
        {"ALL*", "NTH", "Active only", "List of Active Toys at branch NTH", {"AB2/1"}},
        // Base takes in the toys kept without a branch.
        {"ALL*",
         "Base",
         "Active only",
         "List of Active Toys at branch Base",
         {"AB1/1", "ABC1/1", "PZ2/1"}},
        {"ABC",
         "ALL*",
         "Active only",
         "List of Active Toys in Category ABC \"Alphabet\"",
         {"ABC1/1"}},
    };
    // Each case opens the form again, because the press before it has turned the screen into a
    // list.
    for (const Case& c : cases) {
        Open(ScreenCode::ToyList);
        Press("Ok", Choice(c.category, c.branch, c.status));
        const std::string page = Page();
        // The titles hold quotation marks around the category name, so the expected text is
        // escaped the way the page is.
        EXPECT_TRUE(Has(page, "<title>" + HTMLEscape(c.title) + "</title>")) << c.title << page;
        EXPECT_EQ(LinkedNumbers(page), c.numbers) << c.title;
        // The count in the status line is checked against the expected numbers, with the singular
        // for a list of one.
        EXPECT_EQ(Screen().StatusText,
                  std::to_string(c.numbers.size()) + (c.numbers.size() == 1 ? " item." : " items."))
            << c.title;
    }
}

TEST_F(ToyListTest, ARowShowsNumberNameBranchAndTheWrittenOffSign) {
    // The image folder is a setting of the whole program. It points at the test's own folder while
    // the list is made and is put back before the first ASSERT, which could otherwise leave it
    // changed for later tests.
    const std::filesystem::path savedImages = Program().folders.programImages;
    Program().folders.programImages = folder / "images";
    std::filesystem::create_directories(folder / "images");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the list is asked for.
    std::ofstream(folder / "images" / "toy written off.png") << "png";
    Open(ScreenCode::ToyList);
    Press("Ok", Choice("AB", "ALL*", "All"));
    Program().folders.programImages = savedImages;
    const auto rows = HtmlRows(Page());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (THtmlRow{"<b>Number</b>", "<b>Name</b>", "<b>Branch</b>", "<b></b>"}));
    EXPECT_EQ(rows[1],
              (THtmlRow{"<a href=\"toy://AB1/1\">AB1/1</a>", "Abacus &lt;big&gt;", "Base", ""}));
    EXPECT_EQ(rows[2][2], "NTH");
    // The third toy is AB10/1, the written off one. The spaces of the file name must arrive as %20
    // in the address.
    EXPECT_TRUE(Has(rows[3][3], "toy%20written%20off.png\" width=\"16\" height=\"16\""))
        << rows[3][3];
}

TEST_F(ToyListTest, AnEmptyListSaysSo) {
    Open(ScreenCode::ToyList);
    Press("Ok", Choice("PZ", "NTH", "Active only"));
    // The sentence is built from the same words as the title, including the category's name in
    // escaped quotation marks.
    EXPECT_TRUE(Has(Page(), "<p>There are no Active Toys in Category PZ &quot;Puzzles&quot;</p>"))
        << Page();
    EXPECT_EQ(Screen().StatusText, "0 items.");
    // The list is used here without a screen. The two flags of SetStatus stand for active and
    // written off toys, in that order.
    TListToy list;
    list.SetStatus(false, true);
    list.ShowCategory("ALL*", "NTH");
    EXPECT_EQ(list.ZeroItemsText, "There are no Written Off Toys.");
}

TEST_F(ToyListTest, ACategoryLinkListsItsToysAtOnce) {
    Open(ScreenCode::CategoryList);
    ASSERT_TRUE(Has(Page(), "href=\"toys://AB\"")) << Page();
    // Click only reports that the link was taken; the new screen comes when the queued message is
    // followed.
    ASSERT_TRUE(Screen().Click("toys://AB"));
    FollowQueued();
    EXPECT_EQ(Screen().ClassName(), "TToyListUI");
    EXPECT_TRUE(
        Has(Page(), "<title>List of all Toys in Category AB &quot;Activity boards&quot;</title>"));
    EXPECT_EQ(LinkedNumbers(Page()), (std::vector<std::string>{"AB1/1", "AB2/1", "AB10/1"}));
    // As typed by hand, in small letters.
    Open(ScreenCode::ToyList, " ab ");
    // The blanks around the code are dropped and the letters raised, so this gives the same list
    // as the link.
    EXPECT_EQ(LinkedNumbers(Page()), (std::vector<std::string>{"AB1/1", "AB2/1", "AB10/1"}));
}

TEST_F(ToyListTest, AnUnknownCategoryListsNothing) {
    // The code must match as a whole and as plain text. A is the beginning of real categories, %
    // and _ are wildcards of LIKE, and the quote and backslash would change a statement if pasted
    // into it; each has to find no toys and come back escaped in the title.
    for (const std::string code : {"ZZ", "A", "%", "_B", "AB%", "A' OR 1=1 --", "\\"}) {
        Open(ScreenCode::ToyList, code);
        const std::string caption = "Category " + code + " [record deleted]";
        EXPECT_TRUE(
            Has(Page(), "<title>" + HTMLEscape("List of all Toys in " + caption) + "</title>"))
            << code << Page();
        EXPECT_TRUE(LinkedNumbers(Page()).empty()) << code;
        EXPECT_TRUE(Has(Page(), "<p>" + HTMLEscape("There are no all Toys in " + caption) + "</p>"))
            << code;
    }
}

TEST_F(ToyListTest, RecordCardsShowEachToyInItsOwnTable) {
    // Amounts are stored in ten-thousandths, so 125000 shows as 12.50 and 5000 as 0.50. AB10/1 is
    // also written off, which gives its card the extra date row.
    ExecSQL(
        "UPDATE Toys SET Manufacturer = 'Acme & Co', AcquiredFrom = 'Shop', Price = 125000, "
        "DiscountPrice = 100000, DateAcquired = '2010-06-01', HowAcquired = 'D', "
        "MaintenanceCost = 5000 WHERE UserToyNum = 'AB10/1'");
    Open(ScreenCode::ToyList);
    Press("Ok", Choice("AB", "ALL*", "All", "Records"));
    const std::string page = Page();
    EXPECT_EQ(Screen().StatusText, "3 items.");
    EXPECT_TRUE(List().RecordCards());
    EXPECT_FALSE(Has(page, "<b>Number</b>"));  // no column headers
    // One closed table for each of the three toys.
    EXPECT_EQ(Count(page, "</table><br/>"), 3);
    // The page is cut at the link of AB10/1 so that the row numbers below count within its card.
    // The cut falls inside the number row, which makes Name the first complete row.
    const auto rows = HtmlRows(page.substr(page.find("toy://AB10/1")));
    ASSERT_GE(rows.size(), 9u) << page;
    EXPECT_EQ(rows[0][0], "Name");
    EXPECT_EQ(rows[2], (THtmlRow{"Manufacturer", "Acme &amp; Co"}));
    EXPECT_EQ(rows[3], (THtmlRow{"Acquired from", "Shop"}));
    EXPECT_EQ(rows[5], (THtmlRow{"Cost price", "12.50", "Discount price", "10.00"}));
    EXPECT_EQ(rows[6], (THtmlRow{"Date acquired", "01/06/2010", "How acquired", "Donated"}));
    EXPECT_EQ(rows[7],
              (THtmlRow{"<font color=\"darkred\"><b>Date written off</b></font>", "01/05/2020"}));
    EXPECT_EQ(rows[8], (THtmlRow{"Hire Charge", "0.00", "Maintenance cost", "0.50"}));
    // The number row: the number, the branch word and the branch, the picture cell.
    EXPECT_TRUE(Has(page, "<td ALIGN=\"right\" VALIGN=\"top\">Branch </td><td>Base</td>")) << page;
    EXPECT_EQ(Count(page, "Date written off"), 1);
    EXPECT_EQ(Count(page, "ROWSPAN = 12"), 3);
}

TEST_F(ToyListTest, TheFormOpensWithTheChoicesMadeLastTime) {
    // Memory and settings are swapped for fresh ones, with the file in the test's folder, so the
    // choices read back can only come from the press below. Both are put back before the checks.
    auto savedMemory = std::move(Program().screenMemory);
    auto savedSettings = std::move(Program().userConfig);
    Program().screenMemory = std::make_unique<TScreenMemory>(folder / "user.ini");
    Program().userConfig = std::make_unique<TUserConfig>();
    Open(ScreenCode::ToyList);
    Press("Ok", Choice("PZ", "NTH", "Written Off only", "Records"));
    const std::string page = Open(ScreenCode::ToyList);
    Program().screenMemory = std::move(savedMemory);
    Program().userConfig = std::move(savedSettings);
    EXPECT_TRUE(Has(page, "<option selected>PZ</option>")) << page;
    EXPECT_TRUE(Has(page, "name=\"Toys\" VALUE = \"Written Off only\" checked"));
    EXPECT_TRUE(Has(page, "name=\"Print\" VALUE = \"Records\" checked"));
    // The branch is never remembered: it starts at the window's branch.
    EXPECT_FALSE(Has(page, "name=\"Branch\" VALUE = \"NTH\" checked"));
}

TEST_F(ToyListTest, TheListReadsOnlyItsCategoryThroughTheNumberIndex) {
    // Both layouts have their own query to check. The category must become a lower and an upper
    // bound on ToyNum, so that SQLite seeks in the index instead of reading the whole table; with
    // rows already in number order, no temporary B-tree is needed for sorting.
    for (const bool records : {false, true}) {
        TListToy list;
        list.SetStatus(true, false);
        list.SetRecordCards(records);
        list.ShowCategory("AB", "NTH");
        const std::string plan = QueryPlan(list.Query, list.Parameters);
        EXPECT_TRUE(Has(plan, "USING INDEX Toys_ToyNumIndex (ToyNum>? AND ToyNum<?)")) << plan;
        EXPECT_FALSE(Has(plan, "SCAN Toys")) << plan;
        EXPECT_FALSE(Has(plan, "TEMP B-TREE")) << plan;
    }
}

}  // namespace
}  // namespace playdex::testing
