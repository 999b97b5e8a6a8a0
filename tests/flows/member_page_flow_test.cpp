// A member's page through the real program: found by the search box, shown with its children
// and the toys at home, kept from deletion while it has toys out, edited with a hostile name,
// left for the next member by key, and deleted with its children.
#include <gtest/gtest.h>

#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

// Sets up two members with one child each, and a toy on loan to member 7 only. That makes member 7
// the one who cannot be deleted and member 8 the one who can, with Zoe left over to show that
// deletion takes no other member's child.
class MemberPageFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        { TRunningPlaydex first({}, data.Path()); }
        data.Write(
            "insert into Members (Oid, MemNum, Name, FirstName, LastName, Branch, Joined, "
            "DateLeft) values "
            "(1, 7, 'Ann Smith', 'Ann', 'Smith', 'Base', '2020-01-06', '1899-12-30'),"
            "(2, 8, 'Paul Dupont', 'Paul', 'Dupont', 'Base', '2021-02-03', '1899-12-30');"
            "insert into Children (Oid, MemNum, Name, Sex, DateOfBirth) values "
            "(11, 7, 'Zoe', 'F', '2019-04-02'), (12, 8, 'Tom', 'M', '2018-05-06');"
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, HireCharge, HireChargeCur) "
            "values (21, 'AB 0001/01', 'AB1/1', 'Ark <big>', 'Base', 5000, 'GBP');"
            "insert into ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack) values "
            "(31, 'AB 0001/01', 7, '2020-02-01', '2020-02-15');");
    }
    TDataFolder data;
};

TEST_F(MemberPageFlow, AMemberIsFoundShownKeptWhileToysAreOutEditedAndDeleted) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    // The blanks around the number must be ignored for the search to open member 7 directly.
    program.Form({{"SearchText", " 7 "}, {"button", "Search"}});
    std::string page = program.Viewer();
    ASSERT_TRUE(Has(page, "View Member 7")) << page;
    for (const char* text : {"<a href=\"child://11\">Zoe</a>", "<b>Toys borrowed</b>",
                             "<small>Ark &lt;big&gt;</small>", "href=\"bookin://AB1/1\"",
                             "<font color=\"660000\"><b><small>Due 15/02/2020</small></b></font>"})
        EXPECT_TRUE(Has(page, text)) << text;

    // The program holds back its answer to the form until the message box is answered, so
    // FormAnswering is needed here instead of Form. It returns the text of the box.
    EXPECT_EQ(program.FormAnswering({{"button", "Delete"}}),
              "You cannot delete this Member because they have toys on loan.");
    EXPECT_EQ(data.Count("select count(*) from Members where MemNum = 7"), 1);

    // The key acts on the page in view, which is still member 7 after the refusal, and moves on to
    // member 8.
    program.Event({{"type", "key"}, {"key", 34}});
    ASSERT_TRUE(Has(program.Viewer(), "View Member 8"));
    program.Form({{"button", "Edit"}});
    ASSERT_TRUE(Has(program.Viewer(), "Edit Member 8"));
    // The script goes in as a first name and must come back as text, joined to the last name.
    program.Form({{"Title", ""}, {"FirstName", "<script>alert(1)</script>"}, {"LastName", "Dupont"},
                  {"JobTitle", ""}, {"Organisation", ""}, {"Address", ""}, {"Phone1", ""},
                  {"Phone2", ""}, {"Notes", ""}, {"Joined", "03/02/2021"}, {"DateLeft", ""},
                  {"button", "Save"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "&lt;script&gt;alert(1)&lt;/script&gt; Dupont")) << page;
    EXPECT_FALSE(Has(page, "<script>alert"));

    // Member 8 has no loan, so the box is the question and not the refusal met above.
    EXPECT_EQ(program.FormAnswering({{"button", "Delete"}}, "Yes"),
              "Are you sure you want to delete?");
    EXPECT_TRUE(Has(program.Viewer(), "Deleted."));
    EXPECT_EQ(data.Count("select count(*) from Members where MemNum = 8"), 0);
    EXPECT_EQ(data.Count("select count(*) from Children where MemNum = 8"), 0);
    // Tom is gone with member 8, and the one child left is Zoe of member 7.
    EXPECT_EQ(data.Count("select count(*) from Children"), 1);
}

}  // namespace
}  // namespace playdex::testing
