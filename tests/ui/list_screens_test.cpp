// The ask-check-act cycle of the input and list screens.
#include "app/screen_table.h"
#include "ui/list_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "base/comma_text.h"
#include "base/screen_memory.h"
#include "db/statement.h"
#include "domain/domain_test_support.h"
#include "html/html_text.h"
#include "support/text_checks.h"
#include "ui/input_screens.h"
#include "ui/test_host.h"

namespace playdex::testing {
namespace {

// Takes the pairs by value and moves them on, so a test can write the posted fields as a brace
// list of name and value.
TFormFields Form(std::vector<std::pair<std::string, std::string>> pairs) {
    return TFormFields(std::move(pairs));
}

// The toys of one branch, the branch typed into the form.
class TBranchToys : public TListGenerator {
  public:
    // The query has one placeholder, so Parameters must hold exactly one value, the branch, before
    // the list is generated.
    TBranchToys() {
        Title = "Toys";
        Query = "select UserToyNum from Toys where Branch = ? order by UserToyNum";
    }
    // The toy number is escaped before it goes into the cell, so "<C1>" reaches the page as
    // "&lt;C1&gt;" and is not read as a tag.
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override {
        table.StartRow();
        table.AddItem(HTMLEscape(row.FieldByName("UserToyNum").AsString()));
        table.EndRow();
    }
};

class TUIBranchToys : public TUIUserList {
  public:
    // The order of the Add calls fixes the field indexes: Code is 0 and Kind is 1. CheckInput
    // reads and marks field 0, so a field added ahead of Code would break it.
    TUIBranchToys() {
        List = std::make_unique<TBranchToys>();
        Input.Title = "Choose a branch";
        Input.Add("Code", "", "");
        Input.Add("Kind", CommaText({"All", "Some"}), "All");
    }
    // An empty branch puts the error on its field and returns false before the list's parameters
    // are touched. Kind is not looked at here; an invalid choice has to be caught by the base
    // class.
    bool CheckInput() override {
        ++checks;
        const std::string code = Input.Value(0);
        if (code.empty()) {
            Input.SetError(0, "Please type a branch");
            return false;
        }
        // Assigning replaces the earlier value. Appending would leave two values for one
        // placeholder when the form is sent a second time.
        List->Parameters = {code};
        return true;
    }
    // Counts the calls, so a test can tell a check that passed but was overruled from one that
    // never ran.
    int checks = 0;
};

// Leaves List unset while the check passes, which lets Ok get as far as the missing generator.
class TUINoList : public TUIUserList {
  public:
    bool CheckInput() override { return true; }
};

// Execute writes the result page itself. It clears Document first, because the form is still in it
// and the result would otherwise be added after the form.
class TUIWriteOff : public TUIInput {
  public:
    TUIWriteOff() { Input.Add("Number", "", ""); }
    bool CheckInput() override { return !Input.Value(0).empty(); }
    bool Execute() override {
        Document.Clear();
        Document.Append("Written off " + HTMLEscape(Input.Value(0)));
        return true;
    }
};

// Accepts any input but does not override Execute, so Ok ends in the base class's own answer.
class TUIPlainInput : public TUIInput {
  public:
    bool CheckInput() override { return true; }
};

// Toys per branch, one row each.
class TToysPerBranch : public TCollation {
  public:
    // Prepare only describes the select; the rows come back through AddRow. The alias Toys for the
    // count is the name AddRow reads, so the two must change together. The value "hidden" is bound
    // to the placeholder, and as the fixture names each toy "Toy", that condition drops none of
    // them.
    void Prepare() override {
        Title = "Toys per branch";
        FSelect.AddField("Branch");
        FSelect.AddField("count(*) as Toys");
        FSelect.AddFrom("Toys");
        FSelect.AddWhere("Name <> ?", {"hidden"});
        FSelect.AddGroupBy("Branch");
        FSelect.AddOrderBy("Branch");
    }
    // Runs once per group. The branch is stored text and is escaped; the count is a number and
    // goes in as it is.
    void AddRow(const TStatement& row) override {
        FGenerator.StartRow();
        FGenerator.AddItem(HTMLEscape(row.FieldByName("Branch").AsString()));
        FGenerator.AddItem(row.FieldByName("Toys").AsString());
        FGenerator.EndRow();
    }
};

class TUIToysPerBranch : public TCollationListUI {
  public:
    TUIToysPerBranch() { Collation = std::make_unique<TToysPerBranch>(); }
    bool CheckInput() override { return true; }
};

class ListScreensTest : public SchemaDatabaseTest {
  protected:
    // The base set-up comes first because the inserts below need its Toys table. The program-wide
    // screen memory is then set aside for a new one on a file in the test folder, so nothing is
    // remembered at the start.
    void SetUp() override {
        SchemaDatabaseTest::SetUp();
        saved_ = std::move(Program().screenMemory);
        Program().screenMemory = std::make_unique<TScreenMemory>(folder / "user.ini");
        // The toys get Oid 1 to 4, and the same text serves as ToyNum and UserToyNum. Three are in
        // NTH and one in STH, which gives the "3 items.", "1 item." and grouped counts expected
        // below.
        int oid = 0;
        for (const auto& [number, branch] : std::vector<std::pair<std::string, std::string>>{
                 {"A1", "NTH"}, {"A2", "NTH"}, {"B1", "STH"}, {"<C1>", "NTH"}})
            ExecSQL("insert into Toys (Oid, ToyNum, UserToyNum, Branch, Name) values (?,?,?,?,?)",
                    {++oid, number, number, branch, "Toy"});
    }
    // Undoes SetUp in reverse order: the saved memory goes back before the base class takes down
    // its own part.
    void TearDown() override {
        Program().screenMemory = std::move(saved_);
        SchemaDatabaseTest::TearDown();
    }
    // Brings a screen to the point where a button can be posted: host attached, initialised, first
    // page made. The tests build their screens directly and not through the factory, so these
    // steps are done by hand here.
    template <class Screen>
    Screen& Show(Screen& screen) {
        screen.AttachTo(host);
        screen.Init(1);
        screen.GenerateDocument();
        return screen;
    }
    std::string Remembered(const std::string& section, const std::string& key) {
        return Program().screenMemory->ReadString(section, key, "<none>");
    }

    // Must stay above host, which is built from it; members are initialised in the order they are
    // declared.
    TScreenFactory factory = ProgramScreens();
    TTestHost host{factory};
    TUserSettings settings;

  private:
    std::unique_ptr<TScreenMemory> saved_;
};

TEST_F(ListScreensTest, AUserListAsksFirstThenShowsTheList) {
    TUIBranchToys screen;
    Show(screen);
    EXPECT_FALSE(screen.Valid);
    EXPECT_TRUE(Has(screen.DocumentText(), "<title>Choose a branch</title>"));
    EXPECT_EQ(screen.StatusText,
              "Fill in the form, use [Tab] to move between fields and [Return] for ok.");

    // Nothing typed: the page again, with the error and the other values kept.
    screen.ProcessForm("Ok", Form({{"Code", ""}, {"Kind", "Some"}}));
    EXPECT_FALSE(screen.Valid);
    EXPECT_TRUE(Has(screen.DocumentText(), "<div class=\"error\">Please type a branch</div>"));
    EXPECT_TRUE(Has(screen.DocumentText(), "VALUE = \"Some\" checked"));
    EXPECT_EQ(Remembered("BranchToys", "Kind"), "<none>");

    // "ok" in any case; the list replaces the form in the same screen.
    screen.ProcessForm("ok", Form({{"Code", "NTH"}, {"Kind", "Some"}}));
    EXPECT_TRUE(screen.Valid);
    const std::string page = screen.DocumentText();
    EXPECT_FALSE(Has(page, "<FORM"));
    // NTH holds A1, A2 and <C1>, hence the three items; B1 belongs to STH and must be missing.
    EXPECT_TRUE(Has(page, "<td>&lt;C1&gt;</td>"));
    EXPECT_TRUE(Has(page, "<td>A2</td>"));
    EXPECT_FALSE(Has(page, "<td>B1</td>"));
    EXPECT_EQ(screen.StatusText, "3 items.");
    // Both fields are remembered once the input is accepted, in a section named after the class
    // without its TUI prefix.
    EXPECT_EQ(Remembered("BranchToys", "Code"), "NTH");
    EXPECT_EQ(Remembered("BranchToys", "Kind"), "Some");
}

TEST_F(ListScreensTest, AChoiceThatWasNotOfferedKeepsTheFormUpWhateverCheckInputSays) {
    TUIBranchToys screen;
    Show(screen);
    // "Every<thing>" is neither "All" nor "Some". The branch is good, so CheckInput runs once and
    // returns true, but the form stays up and not even the good branch is remembered.
    screen.ProcessForm("OK", Form({{"Code", "NTH"}, {"Kind", "Every<thing>"}}));
    EXPECT_FALSE(screen.Valid);
    EXPECT_EQ(screen.checks, 1);
    EXPECT_TRUE(Has(screen.DocumentText(), "Please choose one of the choices"));
    // The refused value is not repeated on the page.
    EXPECT_FALSE(Has(screen.DocumentText(), "Every<thing>"));
    EXPECT_EQ(Remembered("BranchToys", "Code"), "<none>");
}

TEST_F(ListScreensTest, OtherButtonsGoToTheBaseScreen) {
    TUIBranchToys screen;
    Show(screen);
    // A button other than ok skips the check altogether, so the empty form raises no error; the
    // base class queues a message instead.
    screen.ProcessForm("Cancel", TFormFields());
    EXPECT_TRUE(host.navigation.HasQueuedMessage());
    EXPECT_EQ(screen.checks, 0);
}

TEST_F(ListScreensTest, AFailedListShowsTheErrorAndNoOldCount) {
    TUIBranchToys screen;
    Show(screen);
    // Kind is not posted at all. That is accepted, unlike a posted value outside the choices.
    screen.ProcessForm("Ok", Form({{"Code", "NTH"}}));
    // The good count has to be there first, or the last expectation would not show that "Error"
    // replaced it.
    ASSERT_EQ(screen.StatusText, "3 items.");
    // The screen is still valid, so generating again runs the query, which now fails for want of
    // its table.
    ExecSQL("drop table Toys");
    screen.GenerateDocument();
    EXPECT_TRUE(
        Has(screen.DocumentText(), "There was an error whilst trying to generate your list."));
    EXPECT_EQ(screen.StatusText, "Error");
}

TEST_F(ListScreensTest, ListScreensWithoutAGeneratorSaySo) {
    // A plain list has no form, so the missing generator shows on the very first page.
    TUIList list;
    Show(list);
    EXPECT_TRUE(Has(list.DocumentText(), "Serious Error"));
    EXPECT_TRUE(Has(list.DocumentText(),
                    "The object TUIList tried to generate a document but no list generator is "
                    "assigned"));
    EXPECT_EQ(list.StatusText, "Error");

    // Here the first page is the form, so the missing generator comes to light only after Ok. The
    // expected text is escaped because it has quotes in it, as the page has.
    TUINoList user;
    Show(user);
    user.ProcessForm("Ok", TFormFields());
    EXPECT_TRUE(Has(user.DocumentText(), "Minor Error"));
    EXPECT_TRUE(Has(user.DocumentText(),
                    HTMLEscape("The object \"TUINoList\" has no list generator assigned")));
}

TEST_F(ListScreensTest, APlainListShowsAtOnce) {
    TUIList screen;
    screen.List = std::make_unique<TBranchToys>();
    // With no form to supply it, the branch must be set before the first page is generated.
    screen.List->Parameters = {"STH"};
    Show(screen);
    EXPECT_TRUE(Has(screen.DocumentText(), "<td>B1</td>"));
    EXPECT_EQ(screen.StatusText, "1 item.");
}

TEST_F(ListScreensTest, AnInputScreenActsOnlyOnTheExactButtonOk) {
    TUIWriteOff screen;
    Show(screen);
    TLogCapture log;
    // The user list takes "ok" in any case, but this screen takes "Ok" alone. "OK" falls through
    // to the base class, which logs it and leaves the screen invalid although the number is good.
    screen.ProcessForm("OK", Form({{"Number", "A1"}}));
    EXPECT_FALSE(screen.Valid);
    EXPECT_TRUE(log.Contains("Cannot process a button called \"OK\""));
    screen.ProcessForm("Ok", Form({{"Number", ""}}));
    EXPECT_FALSE(screen.Valid);
    EXPECT_TRUE(Has(screen.DocumentText(), "<FORM"));
    screen.ProcessForm("Ok", Form({{"Number", "A<1>"}}));
    EXPECT_TRUE(screen.Valid);
    // Compared whole, so any remains of the form would fail it. Only the page has the escaped
    // text; the memory keeps "A<1>" as typed.
    EXPECT_EQ(screen.DocumentText(), "Written off A&lt;1&gt;");
    EXPECT_EQ(Remembered("WriteOff", "Number"), "A<1>");

    TUIPlainInput plain;
    Show(plain);
    plain.ProcessForm("Ok", TFormFields());
    EXPECT_TRUE(Has(plain.DocumentText(), "Minor Error"));
    EXPECT_TRUE(
        Has(plain.DocumentText(),
            HTMLEscape("There is no processing assigned to form of type \"TUIPlainInput\"")));
}

TEST_F(ListScreensTest, ACollationScreenShowsItsGroupedPage) {
    TUIToysPerBranch screen;
    Show(screen);
    EXPECT_TRUE(Has(screen.DocumentText(), "<FORM"));
    screen.ProcessForm("Ok", TFormFields());
    const std::string page = screen.DocumentText();
    EXPECT_TRUE(Has(page, "<title>Toys per branch</title>"));
    EXPECT_TRUE(Has(page, "border=\"1\" CELLPADDING=2 CELLSPACING=0"));
    // One row per branch: A1, A2 and <C1> make 3 for NTH, B1 makes 1 for STH.
    EXPECT_TRUE(Has(page, "<td>NTH</td><td>3</td>"));
    EXPECT_TRUE(Has(page, "<td>STH</td><td>1</td>"));
    EXPECT_TRUE(Has(page, "</table></center></BODY></html>"));
    // The cast is valid because the screen's constructor put a TToysPerBranch there. Count is the
    // number of rows, so it is 2 for the two branches and not 4 for the toys.
    auto& collation = static_cast<TToysPerBranch&>(*screen.Collation);
    EXPECT_EQ(collation.Count, 2);

    ExecSQL("drop table Toys");
    screen.GenerateDocument();
    EXPECT_TRUE(Has(screen.DocumentText(), "Serious Error"));
    // A failed run must set Count back to 0 and not leave the 2 of the page before.
    EXPECT_EQ(collation.Count, 0);
    EXPECT_EQ(screen.StatusText, "Error");
}

// Names match in any case. A field posted empty and one not posted both give "", so a caller
// cannot tell them apart by this method.
TEST(UIForm, FormValueIsThePostedValueOrEmpty) {
    const TFormFields pairs({{"ToyNum", "A1"}, {"Empty", ""}});
    EXPECT_EQ(TUIForm::FormValue("ToyNum", pairs), "A1");
    EXPECT_EQ(TUIForm::FormValue("toynum", pairs), "A1");
    EXPECT_EQ(TUIForm::FormValue("Empty", pairs), "");
    EXPECT_EQ(TUIForm::FormValue("Missing", pairs), "");
}

}  // namespace
}  // namespace playdex::testing
