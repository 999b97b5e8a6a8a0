// Deleting the toys written off between two dates, and changing the hire charges of many toys.
#include "screens/toy_bulk_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/toy_screens_support.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

// Turns a braced list of names and values into form fields, added in the order given.
TFormFields Fields(std::initializer_list<std::pair<std::string, std::string>> pairs) {
    TFormFields fields;
    for (const auto& [name, value] : pairs) fields.Add(name, value);
    return fields;
}

class ToyBulkScreensTest : public ToyScreensTest {
  protected:
    // A cast to a reference throws std::bad_cast if the open screen is not an input form, so a
    // test that landed on the wrong screen fails here.
    TUIInput& Form() { return dynamic_cast<TUIInput&>(Screen()); }
    void DeleteBetween(const std::string& from, const std::string& to) {
        Open(ScreenCode::DeleteWrittenOffToys);
        Press("Ok", Fields({{"Delete Toys written off after", from}, {"and before", to}}));
    }
    // The defaults take in charges from 0.00 to 999.99 in all categories, so a test names only the
    // limits it cares about.
    void ChangeCharges(const std::string& how, const std::string& amount,
                       const std::string& lower = "0.00", const std::string& upper = "999.99",
                       const std::string& category = "ALL*") {
        Open(ScreenCode::HireCharge);
        Press("Ok", Fields({{"Toy Category", category},
                            {THireChargeUI::ChoiceField, how},
                            {THireChargeUI::AmountField, amount},
                            {THireChargeUI::LowerField, lower},
                            {THireChargeUI::UpperField, upper}}));
    }
};

TEST_F(ToyBulkScreensTest, DeleteWrittenOffChecksItsDates) {
    // The field is the position of the input that must carry the message, 0 for the first date and
    // 1 for the second. The last case has two good dates, but no toy was written off in 2020, and
    // that is reported on the second field.
    struct Case {
        std::string from, to;
        int field;
        std::string message;
    };
    const Case cases[] = {
        {"32/01/2025", "01/02/2025", 0, "Please type a date dd/mm/yyyy"},
        {"01/01/2025", "soon", 1, "Please type a date dd/mm/yyyy"},
        {"02/01/2025", "01/01/2025", 1, "This date must be after the first"},
        {"01/01/2020", "31/12/2020", 1, "No Toys were written off between these dates"},
    };
    // The last argument is the day written off. Being in 2025, it lies outside the period of the
    // last case.
    AddToy("AB1/1", "Gone", 0, "Base", EncodeDate(2025, 1, 1));
    for (const Case& c : cases) {
        DeleteBetween(c.from, c.to);
        EXPECT_EQ(Form().Input.Error(c.field), c.message) << c.from << " " << c.to;
    }
    // No case may get as far as the confirmation, and the toy must still be there.
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(ToyRows(), 1);
}

TEST_F(ToyBulkScreensTest, DeleteWrittenOffCountsAsksAndKeepsLoansAndHistory) {
    // AB1/1 and AB2/1 lie on the two end days of the period and count as inside it. AB3/1 is one
    // day late and AB4/1 was not written off, which gives the 2 in the question.
    AddToy("AB1/1", "First day", 0, "Base", EncodeDate(2025, 1, 1));
    AddToy("AB2/1", "Last day", 0, "Base", EncodeDate(2025, 1, 31));
    AddToy("AB3/1", "After", 0, "Base", EncodeDate(2025, 2, 1));
    AddToy("AB4/1", "In stock");
    AddHistory("AB1/1", 3, EncodeDate(2024, 5, 1));
    // host.yes is the answer given to the next question. With "no" the count is still shown, but
    // the four toys stay.
    host.yes = false;
    DeleteBetween("01/01/2025", "31/01/2025");
    EXPECT_EQ(host.questions.back(), "Are you sure you want to delete 2 Written Off Toys?");
    EXPECT_EQ(ToyRows(), 4);
    host.yes = true;
    DeleteBetween("01/01/2025", "31/01/2025");
    EXPECT_EQ(ToyRows(), 2);
    EXPECT_FALSE(Stored("AB1/1").Exists);
    EXPECT_FALSE(Stored("AB2/1").Exists);
    EXPECT_TRUE(Stored("AB3/1").Exists);
    EXPECT_EQ(host.boxes.back(), "Toys deleted.");
    // The history row belongs to AB1/1, which has just been deleted, so it must outlive its toy.
    EXPECT_EQ(Rows("SELECT count(*) FROM History"), 1);
}

TEST_F(ToyBulkScreensTest, HireChargeChecksItsChoiceAndAmounts) {
    struct Case {
        std::string how, amount, lower, upper, field, message;
    };
    // Each case has one wrong field: a choice that does not exist, a negative amount, a lower
    // limit that is no number, and an upper limit of 4 below a lower limit of 5.
    const Case cases[] = {
        {"Halved", "1", "0", "9", THireChargeUI::ChoiceField, "Please choose"},
        {"Set", "-1", "0", "9", THireChargeUI::AmountField,
         "Please enter a positive amount such as 0.10"},
        {"Set", "1", "x", "9", THireChargeUI::LowerField,
         "Please enter a positive amount such as 0.10"},
        {"Set", "1", "5", "4", THireChargeUI::UpperField,
         "This amount must be greater than the lower amount"},
    };
    for (const Case& c : cases) {
        ChangeCharges(c.how, c.amount, c.lower, c.upper);
        // The position is looked up by name, so the test does not depend on the order of the
        // fields.
        const int field = Form().Input.IndexOf(c.field);
        // A choice that was not offered is refused by the form itself.
        const std::string error = Form().Input.Error(field);
        EXPECT_TRUE(error == c.message || error == TUserInput::ChoiceError) << c.how << c.amount;
        EXPECT_FALSE(Form().Valid);
    }
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(ToyBulkScreensTest, HireChargesChangeAfterTheCountIsConfirmedAndNeverGoBelowZero) {
    // Charges are stored in ten-thousandths of a pound, so 0.10 on the form is 1000 here.
    AddToy("AB1/1", "Free", 0);
    AddToy("AB2/1", "Cheap", 5000);   // 0.50
    AddToy("AB3/1", "Dear", 30000);   // 3.00
    AddToy("PZ1/1", "Puzzle", 10000);  // 1.00
    // A toy whose charge was never set counts as 0.00.
    ExecSQL("UPDATE Toys SET HireCharge = NULL WHERE Name = 'Free'");
    struct Case {
        std::string how, amount, lower, upper, category;
        std::string question;
        std::int64_t free, cheap, dear, puzzle;
    };
    // The cases build on one another and cannot be reordered. Free goes from nothing to 2000, then
    // to 3000 with the AB toys. Taking off 0.50 (5000) would bring it to -2000, so it is skipped
    // and the count is 3, while Cheap goes from 6000 to 1000, Dear from 31000 to 26000 and Puzzle
    // from 10000 to 5000.
    const Case cases[] = {
        // Set reaches the toys charged 0.00 when the range starts at 0.00.
        {"Set", "0.20", "0.00", "0.00", "ALL*",
         "Are you sure you want to change the hire charges of 1 records?", 2000, 5000, 30000,
         10000},
        {"Increased", "0.10", "0.00", "999.99", "AB",
         "Are you sure you want to change the hire charges of 3 records?", 3000, 6000, 31000,
         10000},
        // Lowering by more than a charge leaves that toy alone rather than making it 0 or less.
        {"Decreased", "0.50", "0.00", "999.99", "ALL*",
         "Are you sure you want to change the hire charges of 3 records?", 3000, 1000, 26000,
         5000},
        {"Decreased", "5.00", "0.00", "999.99", "ALL*",
         "Are you sure you want to change the hire charges of 0 records?", 3000, 1000, 26000,
         5000},
    };
    for (const Case& c : cases) {
        ChangeCharges(c.how, c.amount, c.lower, c.upper, c.category);
        // The question is asked even when it would change 0 records, as in the last case, where
        // 5.00 is more than any of the charges.
        EXPECT_EQ(host.questions.back(), c.question) << c.how << " " << c.amount;
        EXPECT_EQ(HireChargeOf("AB1/1"), c.free) << c.how << " " << c.amount;
        EXPECT_EQ(HireChargeOf("AB2/1"), c.cheap) << c.how << " " << c.amount;
        EXPECT_EQ(HireChargeOf("AB3/1"), c.dear) << c.how << " " << c.amount;
        EXPECT_EQ(HireChargeOf("PZ1/1"), c.puzzle) << c.how << " " << c.amount;
    }
    EXPECT_EQ(Rows("SELECT count(*) FROM Toys WHERE HireCharge < 0"), 0);
    // No changes nothing.
    host.yes = false;
    // The default range includes Dear at 2.60, so only the answer "no" keeps it at 26000.
    ChangeCharges("Set", "9.00");
    EXPECT_EQ(HireChargeOf("AB3/1"), 26000);
}

}  // namespace
}  // namespace playdex::testing
