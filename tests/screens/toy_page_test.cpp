// The toy page: what it shows of a toy, editing and saving with the messages of a refused save,
// creating a toy under a chosen number, and deleting it.
#include "screens/toy_page_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/html_rows.h"
#include "domain/money.h"
#include "domain/toy_changes.h"
#include "screens/choose_toy_number_dialog.h"
#include "screens/search_ui.h"
#include "screens/toy_screens_support.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

// Every field of the edit form, as the browser posts it.
TFormFields EditForm(const std::string& name, const std::string& price = "12.50",
                     const std::string& acquired = "01/02/2024") {
    TFormFields fields;
    fields.Add("Name", name);
    fields.Add("Manufacturer", "Acme");
    fields.Add("AcquiredFrom", "Market");
    fields.Add("Price", price);
    // These values test the conversions: an amount without decimals, a currency code that is not
    // known, the word Donated that is stored as D, and a line break in the form a browser sends.
    fields.Add("PriceCur", "EUR");
    fields.Add("DiscountPrice", "10");
    fields.Add("DiscountPriceCur", "XYZ");
    fields.Add("DateAcquired", acquired);
    fields.Add("HowAcquired", "Donated");
    fields.Add("Notes", "Line one\r\nLine two");
    fields.Add("HireCharge", "0.75");
    fields.Add("HireChargeCur", "GBP");
    fields.Add("MaintenanceCost", "1.00");
    fields.Add("MaintenanceCostCur", "GBP");
    return fields;
}

// Answers the new-number dialog with a typed number (or cancels it with an empty text).
std::function<void(TModalDialog&)> TypeNumber(const std::string& typed) {
    // Captures the text by value, because the function returned is called long after the argument
    // is gone.
    return [typed](TModalDialog& dialog) {
        auto& numbers = dynamic_cast<TfrmToyNum&>(dialog);
        // The dialog is left without OK, which cancels it. The cast stands first, so that a wrong
        // kind of dialog fails the test even then.
        if (typed.empty()) return;
        // The entry must be changed before OK, which takes whatever number stands there.
        numbers.EntryChanged(typed);
        numbers.OkClicked();
    };
}

class ToyPageTest : public ToyScreensTest {};

TEST_F(ToyPageTest, ViewShowsEveryFieldEscaped) {
    // The name mixes markup and double quotes, which must be escaped, with apostrophes and a
    // dollar sign, which must come through untouched.
    TToy toy = AddToy("AB12/1", "<script>alert(\"x\")</script> 'Tea' $name", 12345);
    toy.Manufacturer = "Smith & Sons";
    toy.AcquiredFrom = "<b>Fair</b>";
    toy.Price = 250000;
    toy.DiscountPrice = 5000;
    toy.MaintenanceCost = 10000;
    toy.HowAcquired = "D";
    toy.DateAcquired = EncodeDate(2024, 3, 5);
    SetToyNotes(toy, "First <line>\nSecond");
    ASSERT_TRUE(toy.Save());

    // Small letters and a missing copy are completed on opening: ab12 finds AB12/1.
    const std::string page = Open(ScreenCode::ViewToy, "ab12");
    EXPECT_EQ(Screen().ClassName(), "TViewToyUI");
    EXPECT_TRUE(Has(page, "<title>AB12/1</title>"));
    EXPECT_EQ(Screen().StatusText, "Use [PgUp] and [PgDn] to move between records.");
    EXPECT_TRUE(Has(page, "Toy AB12/1"));
    EXPECT_TRUE(Has(page, "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; 'Tea' $name"));
    EXPECT_FALSE(Has(page, "<script>"));
    EXPECT_FALSE(Has(page, "<b>Fair</b>"));
    // The amounts are in ten-thousandths, shown with two decimals: 250000 is 25.00, 5000 is 0.50
    // and the hire charge of 12345, or 1.2345, appears as 1.23. The break between the two lines of
    // notes becomes a tag, while the markup typed into them stays escaped.
    for (const char* text :
         {"Smith &amp; Sons", "&lt;b&gt;Fair&lt;/b&gt;", "25.00", "0.50", "1.23", "1.00",
          "05/03/2024", "Donated", "First &lt;line&gt;<br/>Second", "class=\"notesfield\"",
          "Cost price", "Discount price", "Date acquired", "How acquired", "Hire Charge",
          "Maintenance price", "value=\"Edit\"", "value=\"Delete\"", "value=\"Duplicate\"",
          "<b>This Toy is not on loan </b>", "href=\"bookout://AB12/1\"",
          "href=\"history://AB12/1\"", "href=\"calendartoy://AB12/1\"", "View calendar"})
        EXPECT_TRUE(Has(page, text)) << text;
    // Neither pictures nor the written-off row for a toy in stock.
    EXPECT_FALSE(Has(page, "Add Picture"));
    EXPECT_FALSE(Has(page, "Date written off"));
}

TEST_F(ToyPageTest, AToyOnLoanShowsItsBorrowerAndCannotBeDeleted) {
    AddToy("AB1/1", "Drum");
    AddMember(42, "Jones");
    // The due date is counted from today, so the page says 2 days whenever the test is run.
    Lend("AB1/1", 42, IncDay(Today(), 2));
    const std::string page = Open(ScreenCode::ViewToy, "AB1/1");
    for (const char* text : {"<b> This Toy is on loan </b>", "href=\"bookin://AB1/1\"",
                             "Jones", "<small>Due in 2 days time"})
        EXPECT_TRUE(Has(page, text)) << text;

    Press("Delete");
    // The loan is checked before the question is put: one message box, no question asked.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0], "You cannot delete this Toy because it is on loan.");
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(Stored("AB1/1").Exists);
}

TEST_F(ToyPageTest, DeleteAsksAndKeepsTheHistory) {
    AddToy("AB1/1", "Drum");
    AddHistory("AB1/1", 3, EncodeDate(2025, 1, 1));
    Open(ScreenCode::ViewToy, "AB1/1");
    // The first answer is no and leaves the toy and its page as they were, so the same button can
    // be pressed again with yes.
    host.yes = false;
    Press("Delete");
    EXPECT_TRUE(Stored("AB1/1").Exists);
    host.yes = true;
    Press("Delete");
    EXPECT_EQ(host.questions.back(), "Are you sure you want to delete?");
    EXPECT_TRUE(Has(Page(), "Deleted."));
    EXPECT_FALSE(Stored("AB1/1").Exists);
    // Deleting removes the row in Toys but not the loans recorded under its number.
    EXPECT_EQ(Rows("SELECT count(*) FROM History"), 1);
}

TEST_F(ToyPageTest, EditAndSaveWritesEveryField) {
    AddToy("AB1/1", "Drum");
    Open(ScreenCode::ViewToy, "AB1/1");
    Press("Edit");
    const std::string form = Page();
    for (const char* text :
         {"name=\"Name\"", "name=\"Manufacturer\"", "name=\"AcquiredFrom\"", "name=\"Price\"",
          "name=\"PriceCur\"", "name=\"DiscountPrice\"", "name=\"DateAcquired\"",
          "name=\"HowAcquired\"", "name=\"Notes\"", "name=\"HireCharge\"",
          "name=\"MaintenanceCostCur\"", "value=\"Save\"", "value=\"Cancel\""})
        EXPECT_TRUE(Has(form, text)) << text;
    // The date appears in the form only for a toy that is written off.
    EXPECT_FALSE(Has(form, "name=\"DateWrittenOff\""));

    Press("Save", EditForm("Big drum"));
    // Read again from the database, so these checks show what was saved and not what the screen
    // holds.
    const TToy toy = Stored("AB1/1");
    EXPECT_EQ(toy.Name, "Big drum");
    EXPECT_EQ(toy.Manufacturer, "Acme");
    EXPECT_EQ(toy.AcquiredFrom, "Market");
    // The typed 12.50 is stored as 125000 ten-thousandths; the same scale turns 0.75 into 7500.
    EXPECT_EQ(toy.Price, 125000);
    EXPECT_EQ(toy.PriceCur, "EUR");
    EXPECT_EQ(toy.DiscountPrice, 100000);
    EXPECT_EQ(toy.DiscountPriceCur, "GBP");  // an unknown code
    EXPECT_EQ(toy.DateAcquired, EncodeDate(2024, 2, 1));
    EXPECT_EQ(toy.HowAcquired, "D");
    EXPECT_EQ(toy.HireCharge, 7500);
    EXPECT_EQ(toy.MaintenanceCost, 10000);
    TToy notes = toy;
    // The carriage return sent by the browser is dropped and a single line feed is stored.
    EXPECT_EQ(ToyNotes(notes), "Line one\nLine two");
    // Back in view mode.
    EXPECT_TRUE(Has(Page(), "value=\"Edit\""));
    EXPECT_TRUE(Has(Page(), "Line one<br/>Line two"));
}

TEST_F(ToyPageTest, ARefusedSaveListsEveryMessageAndKeepsWhatWasTyped) {
    AddToy("AB1/1", "Drum");
    Open(ScreenCode::ViewToy, "AB1/1");
    Press("Edit");
    struct Case {
        std::string name, price, acquired;
        std::vector<std::string> messages;
    };
    // The first case breaks two rules at once, a name of blanks and a price that is no amount, and
    // both messages must appear together. The others break one each: a day February does not have,
    // and a name of 81 letters, which is too long.
    const Case cases[] = {
        {"  ", "abc", "01/02/2024",
         {"The Toy must have a name",
          "The Price must be an amount like 100.50 and not &quot;abc&quot;"}},
        {"Drum", "1.00", "31/02/2024", {"The Date Acquired must be dd/mm/yyyy"}},
        {std::string(81, 'x'), "1.00", "01/02/2024", {"The Name can be at most"}},
    };
    for (const Case& c : cases) {
        // No Edit is pressed between the cases, so a refused save must leave the form open for the
        // next one.
        Press("Save", EditForm(c.name, c.price, c.acquired));
        const std::string page = Page();
        EXPECT_TRUE(Has(page, "Before you can save please correct these fields:")) << c.name;
        for (const auto& message : c.messages) EXPECT_TRUE(Has(page, message)) << message;
        // The form shows the text as it was typed, even abc, so that the user can correct it
        // instead of starting over.
        EXPECT_TRUE(Has(page, "value=\"" + c.price + "\"")) << c.price;
        EXPECT_TRUE(Has(page, "value=\"" + c.acquired + "\"")) << c.acquired;
        // One wrong field holds back the whole save: the stored toy keeps its old name and its
        // price of 0, even where those fields were acceptable.
        EXPECT_EQ(Stored("AB1/1").Name, "Drum");
        EXPECT_EQ(Stored("AB1/1").Price, 0);
    }
    // Cancel reads the toy back and shows it.
    Press("Cancel");
    EXPECT_TRUE(Has(Page(), "value=\"Edit\""));
    EXPECT_TRUE(Has(Page(), ">Drum<"));
}

TEST_F(ToyPageTest, AWrittenOffToyEditsItsDateAndAZeroDateRecoversIt) {
    // The last argument is the date of writing off; it makes the page show the date row with its
    // recover link.
    AddToy("AB1/1", "Drum", 0, "Base", EncodeDate(2025, 5, 1));
    Open(ScreenCode::ViewToy, "AB1/1");
    EXPECT_TRUE(Has(Page(), "Date written off"));
    EXPECT_TRUE(Has(Page(), "<a href=\"recover://AB1/1\">01/05/2025</a>"));
    Press("Edit");
    EXPECT_TRUE(Has(Page(), "name=\"DateWrittenOff\""));
    TFormFields fields = EditForm("Drum");
    // A word in place of the date is refused by a message of its own, and the form stays open for
    // the second try.
    fields.Add("DateWrittenOff", "never");
    Press("Save", fields);
    EXPECT_TRUE(Has(Page(), "The Date Written Off must be dd/mm/yyyy"));
    TFormFields again = EditForm("Drum");
    again.Add("DateWrittenOff", "02/05/2025");
    Press("Save", again);
    EXPECT_EQ(Stored("AB1/1").DateWrittenOff(), EncodeDate(2025, 5, 2));
    // Moving the date by a day corrects it and does not bring the toy back into stock.
    EXPECT_TRUE(Stored("AB1/1").WrittenOff);
}

TEST_F(ToyPageTest, CreateTakesTheChosenNumberAndTheDefaultCurrency) {
    AddToy("AB1/1", "Drum");
    // Has to be in place before the screen opens, because the number is asked for at once, before
    // the form is shown.
    host.answer = TypeNumber("AB2");
    Open(ScreenCode::CreateToy);
    EXPECT_EQ(host.dialogs, 1);
    const std::string form = Page();
    // AB2 was typed without a copy, so it becomes the first copy, AB2/1.
    EXPECT_TRUE(Has(form, "<title>AB2/1</title>"));
    EXPECT_TRUE(Has(form, "name=\"Name\"")) << form;
    // Accepts either way of marking the selected option, since the check is about the currency and
    // not the markup.
    EXPECT_TRUE(Has(form, "<option selected>" + DefaultCurrencyCode()) ||
                Has(form, "value=\"" + DefaultCurrencyCode() + "\" selected"))
        << form;
    Press("Save", EditForm("Kite"));
    // The toy is looked up under the number from the dialog, as the posted form has no number
    // field.
    EXPECT_TRUE(Stored("AB2/1").Exists);
    EXPECT_EQ(Stored("AB2/1").Name, "Kite");
    // The Duplicate button belongs to the view page, so it shows that saving has left the form.
    EXPECT_TRUE(Has(Page(), "value=\"Duplicate\""));
}

TEST_F(ToyPageTest, CreateSuggestsTheNextNumberOfTheLastCategory) {
    AddToy("PZ7/1", "Jigsaw");
    // The dialog proposes the number after the highest of the category used last.
    std::string offered;
    host.answer = [&](TModalDialog& dialog) {
        auto& numbers = dynamic_cast<TfrmToyNum&>(dialog);
        // Picking a category fills in the entry, so the number is read after this call and before
        // OK.
        numbers.CategoryPicked("PZ - Puzzles");
        offered = numbers.EntryText();
        numbers.OkClicked();
    };
    Open(ScreenCode::CreateToy);
    // With PZ7/1 as the highest, the next number is 8 and its copy starts at 1. This differs from
    // a duplicate, which would keep 7 and raise the copy.
    EXPECT_EQ(offered, "PZ8/1");
    Press("Save", EditForm("Jigsaw two"));
    EXPECT_TRUE(Stored("PZ8/1").Exists);
}

TEST_F(ToyPageTest, CreateWithoutANumberOpensTheCategoryScreenAndCancelAbandons) {
    host.answer = TypeNumber("");
    Open(ScreenCode::CreateToy);
    // Nothing more can be followed without this message, so the test stops here if it is missing.
    ASSERT_TRUE(host.navigation.HasQueuedMessage());
    FollowQueued();
    EXPECT_EQ(Screen().ClassName(), "TViewCategoryUI");
    // The category made there is offered by the next new toy.
    TFormFields category;
    category.Add("Category", "kt");
    category.Add("Name", "Kites");
    Press("Save", category);
    EXPECT_TRUE(Has(Page(), "List all Toys in this category"));
    // The category was typed in small letters and is stored in capitals.
    EXPECT_TRUE(CategoryExists("KT"));

    // The number is chosen but the form is then cancelled. Choosing it must not create a record,
    // so AB5/1 may not exist afterwards.
    host.answer = TypeNumber("AB5");
    Open(ScreenCode::CreateToy);
    Press("Cancel");
    EXPECT_FALSE(Stored("AB5/1").Exists);
    // The welcome page is on its way.
    EXPECT_TRUE(host.navigation.HasQueuedMessage());
}

TEST_F(ToyPageTest, OpeningByNumberSearchOrNothing) {
    AddToy("AB3/1", "Ball");
    struct Case {
        std::string data, shows;
    };
    // The second case leaves out the copy and uses small letters. AB4/1 is a proper number that no
    // toy has, while 3AB has its parts the wrong way round; both get the same answer.
    const Case cases[] = {{"AB3/1", "Toy AB3/1"},
                          {"ab3", "Toy AB3/1"},
                          {"AB4/1", "No record has this number. Click [Back]"},
                          {"3AB", "No record has this number. Click [Back]"}};
    for (const Case& c : cases) EXPECT_TRUE(Has(Open(ScreenCode::ViewToy, c.data), c.shows)) << c.data;

    // Without a number "Find a toy" is asked first; cancelled, the welcome page follows.
    Open(ScreenCode::ViewToy);
    // No answer has been set, so the dialog is left without a choice and counts as cancelled.
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_TRUE(Has(Page(), "Cancelled."));

    // Searching for a toy's number opens its page.
    Open(ScreenCode::SearchAll, "ab3");
    // The search queues the move to the toy's page instead of showing a list with one result.
    FollowQueued();
    EXPECT_EQ(Screen().ClassName(), "TViewToyUI");
    EXPECT_TRUE(Has(Page(), "Toy AB3/1"));
}

TEST_F(ToyPageTest, TheLinksOfThePageGoWhereTheySay) {
    AddToy("AB3/1", "Ball");
    Open(ScreenCode::ViewToy, "AB3/1");
    struct Case {
        std::string link;
        std::uint8_t code;
    };
    // The part before the colon decides which screen opens, and the number after it travels along
    // as data.
    const Case cases[] = {{"history://AB3/1", ScreenCode::ToyHistory},
                          {"loan://AB3/1", ScreenCode::ToyLoans},
                          {"bookout://AB3/1", ScreenCode::BookOut},
                          {"toy://AB3/1", ScreenCode::ViewToy}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Screen().Click(c.link)) << c.link;
        // An ASSERT, because without a queued message the next step would have nothing to process.
        ASSERT_TRUE(host.navigation.HasQueuedMessage());
        host.navigation.ProcessQueuedMessage();
        // The expected class name comes from the same factory that builds the screens, so the test
        // ties each link to a screen code and not to a class name.
        EXPECT_EQ(host.navigation.Current()->ClassName(),
                  factory.ClassNameFor(c.code))
            << c.link;
        // The link has led away from the toy page, so it is opened again for the next case.
        Open(ScreenCode::ViewToy, "AB3/1");
    }
}

}  // namespace
}  // namespace playdex::testing
