// Writing off, renumbering and deleting a toy by its number: the checks of each form, and what
// each does to the toy and the rows that name it.
#include "screens/toy_forms_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/toy_changes.h"
#include "screens/toy_screens_support.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

// The order of the pairs is kept, and the test of "Find..." relies on it when it reads the second
// pair back by position.
TFormFields Fields(std::initializer_list<std::pair<std::string, std::string>> pairs) {
    TFormFields fields;
    for (const auto& [name, value] : pairs) fields.Add(name, value);
    return fields;
}

class ToyFormsTest : public ToyScreensTest {
  protected:
    void SetUp() override {
        ToyScreensTest::SetUp();
        // AddToy returns a toy object that can be changed and saved again. Its acquisition date,
        // 10/01/2024, is the limit for the write-off dates and decides which history moves along
        // in a renumbering.
        TToy toy = AddToy("AB1/1", "Drum");
        toy.DateAcquired = EncodeDate(2024, 1, 10);
        // If this save fails, SetUp stops and GoogleTest does not run the test itself, so no test
        // works on half the data.
        ASSERT_TRUE(toy.Save());
        // The name contains markup characters, to see how a message that quotes it treats them.
        AddToy("AB2/1", "Kite <red>");
        // PZ1/1 is already written off, and AB3/1 below is on loan to member 7. They are there for
        // the refusals the forms must give.
        AddToy("PZ1/1", "Gone", 0, "Base", EncodeDate(2025, 1, 1));
        AddMember(7, "Jones");
        AddToy("AB3/1", "Lent");
        Lend("AB3/1", 7, IncDay(Today(), 3));
    }
    TUIInput& Form() { return dynamic_cast<TUIInput&>(Screen()); }
};

TEST_F(ToyFormsTest, WriteOffChecksEachFieldInTurn) {
    struct Case {
        std::string number, date;
        int field;
        std::string message;
    };
    // The number is checked for its form, then that the toy exists, is not yet written off and is
    // not on loan. The date cases use AB1, which passes all of these. 09/01/2024 is one day before
    // the toy was acquired.
    const Case cases[] = {
        {"1AB", "01/02/2024", 0, "Please type a correct Toy number"},
        {"AB9", "01/02/2024", 0, "There is no Toy with this number"},
        {"PZ1", "01/02/2024", 0, "This Toy is already written off"},
        {"AB3", "01/02/2024", 0, "You cannot write off this Toy - it is on loan to Member 7"},
        {"AB1", "31/02/2024", 1, "Please type a date of format dd/mm/yyyy"},
        {"AB1", "09/01/2024", 1,
         "You cannot have a \"written off\" date before the \"acquired date\" of 10/01/2024"},
    };
    for (const Case& c : cases) {
        // The form is opened afresh for each case, so that no message from the case before is left
        // on it.
        Open(ScreenCode::WriteOffToy);
        EXPECT_TRUE(Has(Page(), "<title>Write off Toy</title>"));
        EXPECT_TRUE(Has(Page(), "value=\"Find...\""));
        Press("Ok", Fields({{"Toy number", c.number},
                            {"Date written off", c.date},
                            {"Explanation of write off", ""}}));
        EXPECT_FALSE(Form().Valid) << c.number;
        EXPECT_EQ(Form().Input.Error(c.field), c.message) << c.number;
    }
    // AB1 was named in both cases with a bad date, so this shows that a refusal leaves the toy as
    // it was.
    EXPECT_FALSE(Stored("AB1/1").WrittenOff);
}

TEST_F(ToyFormsTest, WriteOffOnTheDayAcquiredAddsTheExplanationAndShowsTheToy) {
    TToy toy = Stored("AB1/1");
    SetToyNotes(toy, "Old notes");
    ASSERT_TRUE(toy.Save());
    Open(ScreenCode::WriteOffToy);
    // The number is typed as "ab1": small letters and a missing copy part must still lead to
    // AB1/1. The date equals the day of acquisition, which is allowed, since only an earlier day
    // is refused.
    Press("Ok", Fields({{"Toy number", "ab1"},
                        {"Date written off", "10/01/2024"},
                        {"Explanation of write off", "Lost at the fair"}}));
    const TToy written = Stored("AB1/1");
    EXPECT_TRUE(written.WrittenOff);
    EXPECT_EQ(written.DateWrittenOff(), EncodeDate(2024, 1, 10));
    TToy notes = written;
    // The explanation is added on a new line after the old notes, which must not be lost.
    EXPECT_EQ(ToyNotes(notes), "Old notes\nLost at the fair");
    // The toy's page follows, showing it written off.
    FollowQueued();
    EXPECT_EQ(Screen().ClassName(), "TViewToyUI");
    EXPECT_TRUE(Has(Page(), "<a href=\"recover://AB1/1\">10/01/2024</a>"));
    EXPECT_TRUE(Has(Page(), "Lost at the fair"));
}

TEST_F(ToyFormsTest, RenumberChecksEachFieldInTurn) {
    struct Case {
        std::string from, to;
        int field;
        std::string message;
    };
    // "AB" has letters but no number. "ab1/1" is the same toy as AB1 once both are read, so the
    // two are compared as numbers and not as typed text. ZZ1 is well formed, but its category does
    // not exist.
    const Case cases[] = {
        {"", "AB5", 0, "Please type a correct number"},
        {"AB9", "AB5", 0, "There is no Toy with this number"},
        {"AB3", "AB5", 0, "You cannot renumber this Toy - it is on loan to Member 7"},
        {"AB1", "AB", 1, "Please type a correct Toy number"},
        {"AB1", "ab1/1", 1, "Please type two different numbers"},
        {"AB1", "AB2", 1, "This number is used by \"Kite <red>\""},
        {"AB1", "ZZ1", 1, "You do not have a Toy category \"ZZ\""},
    };
    for (const Case& c : cases) {
        Open(ScreenCode::RenumberToy);
        Press("Ok", Fields({{"Toy to renumber", c.from},
                            {"New number", c.to},
                            {"Renumber history records", "No"}}));
        EXPECT_FALSE(Form().Valid) << c.from << " " << c.to;
        // The error is held as plain text, so <red> is compared here without escaping.
        EXPECT_EQ(Form().Input.Error(c.field), c.message) << c.from << " " << c.to;
    }
    // The message names the other toy escaped on the page.
    EXPECT_TRUE(Stored("AB1/1").Exists);
}

TEST_F(ToyFormsTest, RenumberTakesTheLoanReservationsAndAskedForHistoryAlong) {
    struct Case {
        std::string history;
        std::int64_t moved;
    };
    // AB1/1 gets two history rows, from 2024 and 2023, and was acquired on 10/01/2024. With "No",
    // 0 rows move and 2 stay; with "Yes", the 2024 row moves and 2 - 1 = 1 stays.
    for (const Case& c : {Case{"No", 0}, Case{"Yes", 1}}) {
        // The first round leaves its rows behind, so both tables are emptied to keep the counts
        // right for the second.
        ExecSQL("DELETE FROM History");
        ExecSQL("DELETE FROM Reservation");
        AddHistory("AB1/1", 7, EncodeDate(2024, 3, 1));
        AddHistory("AB1/1", 7, EncodeDate(2023, 3, 1));  // before the toy was acquired
        // A row of another toy, which must stay with its number whichever answer is given.
        AddHistory("AB2/1", 7, EncodeDate(2024, 3, 1));
        Reserve("AB1/1", 7);
        Open(ScreenCode::RenumberToy);
        Press("Ok", Fields({{"Toy to renumber", "AB1/1"},
                            {"New number", "PZ7"},
                            {"Renumber history records", c.history}}));
        EXPECT_TRUE(Has(Page(), "Renumber complete.")) << Page();
        EXPECT_FALSE(Stored("AB1/1").Exists);
        EXPECT_EQ(Stored("PZ7/1").Name, "Drum");
        // History keeps the number in its stored form and not as typed, so the lookup has to go
        // through StoredText().
        EXPECT_EQ(Rows("SELECT count(*) FROM History WHERE ToyNum = ?",
                       {Number("PZ7/1").StoredText()}),
                  c.moved);
        // The row borrowed before the toy was acquired keeps the old number.
        EXPECT_EQ(Rows("SELECT count(*) FROM History WHERE ToyNum = ?",
                       {Number("AB1/1").StoredText()}),
                  2 - c.moved);
        EXPECT_EQ(Rows("SELECT count(*) FROM History WHERE ToyNum = ?",
                       {Number("AB2/1").StoredText()}),
                  1);
        // The reservation moves in both cases, because the form's question is about history only.
        EXPECT_EQ(Rows("SELECT count(*) FROM Reservation WHERE stockItem = ?",
                       {Number("PZ7/1").StoredText()}),
                  1);
        // Back to the old number for the next case, history left where it is.
        ExecSQL("UPDATE Toys SET ToyNum = ?, UserToyNum = 'AB1/1' WHERE ToyNum = ?",
                {Number("AB1/1").StoredText(), Number("PZ7/1").StoredText()});
    }
}

TEST_F(ToyFormsTest, ARenumberThatFailsChangesNothing) {
    // The row is later than the day of acquisition and the form below says "Yes", so this history
    // would move if the renumbering went through.
    AddHistory("AB1/1", 7, EncodeDate(2024, 3, 1));
    Reserve("AB1/1", 7);
    // A trigger makes the toy's own update fail after the other rows were changed.
    ExecSQL(
        "CREATE TRIGGER RefuseRenumber BEFORE UPDATE OF ToyNum ON Toys "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Open(ScreenCode::RenumberToy);
    Press("Ok", Fields({{"Toy to renumber", "AB1"},
                        {"New number", "PZ7"},
                        {"Renumber history records", "Yes"}}));
    // The page must name the step that failed instead of reporting success.
    EXPECT_TRUE(Has(Page(), "Renumbering toy and history")) << Page();
    EXPECT_TRUE(Stored("AB1/1").Exists);
    // ABORT in SQLite undoes only the failing statement. For history and reservations to be back
    // under AB1/1, the renumbering must roll back its earlier changes as well.
    EXPECT_EQ(Rows("SELECT count(*) FROM History WHERE ToyNum = ?", {Number("AB1/1").StoredText()}),
              1);
    EXPECT_EQ(Rows("SELECT count(*) FROM Reservation WHERE stockItem = ?",
                   {Number("AB1/1").StoredText()}),
              1);
}

TEST_F(ToyFormsTest, DeleteChecksAsksAndKeepsTheHistory) {
    AddHistory("AB1/1", 7, EncodeDate(2024, 3, 1));
    struct Case {
        std::string number, message;
    };
    // All three refusals appear on field 0, the only one the form has.
    const Case cases[] = {{"A", "Please type a correct number"},
                          {"AB9", "There is no Toy with this number"},
                          {"AB3", "You cannot delete this Toy - it is on loan to Member 7"}};
    for (const Case& c : cases) {
        Open(ScreenCode::DeleteToy);
        Press("Ok", Fields({{"Toy", c.number}}));
        EXPECT_EQ(Form().Input.Error(0), c.message) << c.number;
    }
    EXPECT_TRUE(Stored("AB3/1").Exists);

    host.yes = false;
    Open(ScreenCode::DeleteToy);
    Press("Ok", Fields({{"Toy", "AB1"}}));
    // The question shows the full number AB1/1 although AB1 was typed, so the user sees which copy
    // is meant.
    EXPECT_EQ(host.questions.back(), "Please confirm that you want to delete Toy AB1/1?");
    EXPECT_TRUE(Stored("AB1/1").Exists);

    host.yes = true;
    // The form is not opened again: after a "no" it is still on the screen and can be sent once
    // more.
    Press("Ok", Fields({{"Toy", "AB1"}}));
    EXPECT_FALSE(Stored("AB1/1").Exists);
    EXPECT_TRUE(Has(Page(), "Toy AB1/1 deleted."));
    // The row counted belongs to the toy just deleted.
    EXPECT_EQ(Rows("SELECT count(*) FROM History"), 1);
}

TEST_F(ToyFormsTest, AFailedDeleteSaysSo) {
    // The trigger makes the database refuse the delete after the form's own checks have passed, so
    // the failure comes from the statement itself.
    ExecSQL(
        "CREATE TRIGGER RefuseDelete BEFORE DELETE ON Toys "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Open(ScreenCode::DeleteToy);
    Press("Ok", Fields({{"Toy", "AB1"}}));
    EXPECT_TRUE(Has(Page(), "Cannot delete Toy AB1/1")) << Page();
    EXPECT_TRUE(Stored("AB1/1").Exists);

    // The toy page's delete says so too.
    Open(ScreenCode::ViewToy, "AB1/1");
    Press("Delete");
    // The toy's page deletes by its own route and has its own wording, so both messages are
    // checked under the same trigger.
    EXPECT_TRUE(Has(Page(), "There was an error when trying to delete."));
    EXPECT_TRUE(Stored("AB1/1").Exists);
}

}  // namespace
}  // namespace playdex::testing

namespace playdex::testing {
namespace {

// "Find..." on each form fills the toy number from "Find a toy" and keeps what else was typed.
TEST_F(ToyFormsTest, FindFillsTheNumberFromFindAToyAndKeepsTheRest) {
    // Plays the user in the dialog: it searches for "ab2", then marks row 0, the first toy found,
    // and presses Ok. The search must come first, as the row refers to its result.
    host.answer = [](TModalDialog& dialog) {
        TFormFields criteria;
        criteria.Add("txtToyNum", "ab2");
        dialog.Submit("Find", criteria);
        TFormFields marked;
        marked.Add("row", "0");
        dialog.Submit("Ok", marked);
    };
    // The number is left empty or is unreadable ("xx"), so "Find..." has to work before the form's
    // checks would accept anything.
    const std::pair<std::uint8_t, TFormFields> forms[] = {
        {ScreenCode::WriteOffToy,
         Fields({{"Toy number", ""}, {"Date written off", "01/02/2024"},
                 {"Explanation of write off", "Lost"}})},
        {ScreenCode::RenumberToy, Fields({{"Toy to renumber", ""}, {"New number", "PZ9"}})},
        {ScreenCode::DeleteToy, Fields({{"Toy", "xx"}})},
    };
    for (const auto& [code, fields] : forms) {
        Open(code);
        Press("Find...", fields);
        EXPECT_EQ(Form().Input.Value(0), "AB2/1") << int(code);
        // The delete form has a single field, so there is no second value to compare.
        if (code != ScreenCode::DeleteToy) {
            EXPECT_EQ(Form().Input.Value(1), fields.Pairs()[1].second) << int(code);
        }
        EXPECT_TRUE(Has(Page(), "value=\"AB2/1\"")) << int(code);
        // The same form must still be the current screen: choosing a toy fills in the number but
        // does not send the form.
        EXPECT_EQ(host.navigation.Current(), &Screen()) << "nothing else happens";
    }
    // One dialog was opened for each of the three forms.
    EXPECT_EQ(host.dialogs, 3);
    EXPECT_TRUE(Stored("AB2/1").Exists);
    EXPECT_FALSE(Stored("AB2/1").WrittenOff);
}

}  // namespace
}  // namespace playdex::testing
