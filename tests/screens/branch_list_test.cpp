/*
 * Fills the test database with a small library, lets TListBranches write its page and compares the
 * table rows taken from that page cell by cell. The fixture supplies the data and the page text,
 * and the tests vary what surrounds them: no branches, another currency, another word for toys, a
 * missing table. Currency and vocabulary sit in the shared Program() object, which outlives a
 * single test, so a change made there has to be undone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "domain/branch.h"
#include "domain/domain_test_support.h"
#include "domain/html_rows.h"
#include "screens/branch_list.h"

namespace playdex {
namespace {

using testing::DomainDatabaseTest;
using testing::HtmlRows;
using testing::THtmlRow;

class BranchListTest : public DomainDatabaseTest {
  protected:
    void AddBranch(const std::string& code, const std::string& name) {
        TBranch branch;
        branch.Code = code;
        branch.Name = name;
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(branch.New());
    }
    // The branches, toys and members of a small library.
    void MakeLibrary() {
        AddBranch("NTH", "North");
        // The name is the same as the code, and the list then leaves the name cell empty.
        AddBranch("STH", "STH");
        AddBranch("EAST", "<script>alert('x')</script> & \"co\"");
        // Not listed among the branches: the Base row covers it.
        AddBranch("Base", "Main");

        // Prices are in ten-thousandths. NTH has 100000 + 200100 = 300100, shown as 30.01. The
        // average is taken over the two priced toys only: 15.005, rounded up to 15.01.
        AddToy("A   0001/01", "NTH", 100000);
        AddToy("A   0002/01", "NTH", 200100);
        AddToy("A   0003/01", "NTH", TSqlValue::Null());
        // A toy added with true as its last argument is left out of both the number and the cost,
        // here and in the Base row.
        AddToy("A   0004/01", "NTH", 990000, true);
        AddToy("B   0001/01", "STH", 50000);
        AddToy("C   0001/01", "Base", 10000);
        AddToy("C   0002/01", "", 20000);
        AddToy("C   0003/01", TSqlValue::Null(), 30000);
        AddToy("C   0004/01", "Base", 500000, true);

        AddMember(1, "NTH");
        AddMember(2, "NTH", "Left", EncodeDate(2020, 2, 2));
        AddMember(3, "STH");
        AddMember(4, "STH");
        AddMember(5, "STH", "Left long ago", EncodeDate(1965, 6, 1));
        AddMember(6, "Base");
        AddMember(7, "");
        AddMember(8, "Base", "Left long ago", EncodeDate(1965, 6, 1));
        // Written in SQL so that the branch is really null and not an empty text. Both must count
        // for Base.
        ExecSQL("insert into Members (Oid, MemNum, Branch) values (99, 9, null)");
    }
    std::string Page(TListBranches& list) {
        THTMLGenerator page;
        EXPECT_TRUE(list.GenerateHTML(page));
        return page.GetText();
    }
};

TEST_F(BranchListTest, ShowsEachBranchThenBaseThenTotals) {
    MakeLibrary();
    TListBranches list;
    const std::string html = Page(list);
    const std::vector<THtmlRow> expected = {
        {"<b>Branch</b>", "<b>Name</b>", "<b>Active Toys</b>", "<b>Total cost</b>",
         "<b>Average cost</b>", "<b>Members</b>"},
        {"<a href=\"branch://EAST\">EAST</a>",
         "&lt;script&gt;alert('x')&lt;/script&gt; &amp; &quot;co&quot;", "", "", "", ""},
        // The toy without a price counts but makes no average.
        {"<a href=\"branch://NTH\">NTH</a>", "North", "3", "\u00A330.01", "\u00A315.01", "1"},
        {"<a href=\"branch://STH\">STH</a>", "", "1", "\u00A35.00", "\u00A35.00", "2"},
        // Base: marked Base, empty or missing; members who left in 1965 do not count.
        {"Base", "", "3", "\u00A36.00", "\u00A32.00", "3"},
        {"", "Totals :", "7", "\u00A341.01", "", "6"},
    };
    EXPECT_EQ(HtmlRows(html), expected);
    EXPECT_NE(html.find("<title>List of branches</title>"), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    // Only the rows of real branches are counted: not Base, not the totals, and not the stored
    // branch named Base.
    EXPECT_EQ(list.Count, 3);
    EXPECT_EQ(list.ItemsText(), "3 items.");
    EXPECT_EQ(list.ZeroItemsText, "There are no branches!");
}

TEST_F(BranchListTest, WithNoBranchesOnlyBaseAndTotals) {
    AddToy("C   0001/01", "", 12345);
    AddMember(1, "");
    TListBranches list;
    const auto rows = HtmlRows(Page(list));
    // The size is asserted before the rows are indexed, since a shorter table would be read past
    // its end. The three rows are heading, Base and totals.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (THtmlRow{"Base", "", "1", "\u00A31.23", "\u00A31.23", "1"}));
    EXPECT_EQ(rows[2], (THtmlRow{"", "Totals :", "1", "\u00A31.23", "", "1"}));
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list.ItemsText(), "0 items.");
}

TEST_F(BranchListTest, MoneyInTheUsersCurrency) {
    AddToy("C   0001/01", "Base", 10000);
    // The sum is 30001 and half of it 15000.5, so the odd ten-thousandth must vanish in rounding:
    // 3.00 and 1.50 in each currency. Only the sign changes; no amount is converted.
    AddToy("C   0002/01", "Base", 20001);
    Program().userConfig = std::make_unique<TUserConfig>();
    struct Case {
        std::string code, total, average;
    };
    for (const Case& c : {Case{"EUR", "\u20AC3.00", "\u20AC1.50"}, Case{"USD", "$3.00", "$1.50"},
                          Case{"GBP", "\u00A33.00", "\u00A31.50"}}) {
        Program().userConfig->DefaultCurrency = c.code;
        TListBranches list;
        const auto rows = HtmlRows(Page(list));
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1][3], c.total) << c.code;
        EXPECT_EQ(rows[1][4], c.average) << c.code;
    }
    Program().userConfig.reset();
}

TEST_F(BranchListTest, TheVocabularyNamesTheColumns) {
    const std::string toys = Program().vocabulary->Toys;
    Program().vocabulary->Toys = "Items";
    TListBranches list;
    const auto rows = HtmlRows(Page(list));
    // The word is put back before the ASSERT, which could otherwise end the test with "Items"
    // still in place for those that follow.
    Program().vocabulary->Toys = toys;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0][2], "<b>Active Items</b>");
}

TEST_F(BranchListTest, AFailingQueryShowsTheErrorPage) {
    // Without the table the query fails. The page must then hold the error text and no totals row,
    // so a half-made list is not taken for a full one.
    ExecSQL("drop table Toys");
    TListBranches list;
    THTMLGenerator page;
    EXPECT_FALSE(list.GenerateHTML(page));
    EXPECT_NE(page.GetText().find("There was an error whilst trying to generate your list."),
              std::string::npos);
    EXPECT_EQ(page.GetText().find("Totals :"), std::string::npos);
}

}  // namespace
}  // namespace playdex
