// The small form of the input screens: its page, and what it makes of a posted form.
#include "ui/user_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/comma_text.h"
#include "base/program.h"
#include "domain/library_state.h"
#include "support/text_checks.h"

namespace playdex {
namespace {

using testing::Has;

// The search resumes one character after each match, so overlapping matches would count too; the
// parts sought below cannot overlap themselves.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TFormFields Posted(const std::vector<std::pair<std::string, std::string>>& pairs) {
    return TFormFields(pairs);
}

// Each call generates the page anew and so raises the generated count, which means a second call
// on the same input no longer shows the hint.
std::string Page(TUserInput& input) {
    THTMLDocument page;
    input.GenerateHTML(page);
    return page.GetText();
}

// The number of choices picks the control: none gives a text box, up to MaxRadioChoices gives
// radio buttons, and more give a drop-down. Unset, the limit lets two choices be radio buttons but
// not three.
TEST(UserInput, TwoChoicesAreRadioButtonsAndThreeADropDown) {
    TUserInput input;
    input.Title = "Choose";
    input.Add("Size", CommaText({"Small", "Large"}), "Large");
    input.Add("Colour", CommaText({"Red", "Green", "Blue"}), "Green");
    input.Add("Name", "", "Ann");
    const std::string page = Page(input);
    EXPECT_TRUE(Has(page, "<input type=\"radio\" name=\"Size\" VALUE = \"Small\" > Small</input>"));
    EXPECT_TRUE(
        Has(page, "<input type=\"radio\" name=\"Size\" VALUE = \"Large\" checked > Large</input>"));
    // Only radio buttons have VALUE straight after the name, so its absence shows that Colour was
    // not written as radio buttons.
    EXPECT_FALSE(Has(page, "name=\"Colour\" VALUE"));
    EXPECT_TRUE(Has(page,
                    "<select name=\"Colour\" size=\"1\"><option>Red</option><option "
                    "selected>Green</option><option>Blue</option></select>"));
    EXPECT_TRUE(Has(page, "<input type=\"text\" name=\"Name\" value=\"Ann\" autofocus />"));
    EXPECT_EQ(Occurrences(page, "<select"), 1u);

    // With more radio choices allowed, three choices are radio buttons too.
    input.MaxRadioChoices = 5;
    const std::string wide = Page(input);
    EXPECT_FALSE(Has(wide, "<select"));
    EXPECT_TRUE(Has(wide, "name=\"Colour\" VALUE = \"Green\" checked"));
    // None: every choice field is a drop-down.
    input.MaxRadioChoices = 0;
    // Size and Colour are the two drop-downs; Name has no choices and stays a text box.
    EXPECT_EQ(Occurrences(Page(input), "<select"), 2u);
}

TEST(UserInput, ThePageHasTitleCaptionsButtonsAndTheHintOnlyAtFirst) {
    TUserInput input;
    input.Title = "Choose your list";
    input.Hint = "Type a <b>date</b>";
    // A caption is written as it stands, markup included, unlike titles, values and errors. Text
    // from a user must therefore not be passed as a caption.
    input.Add("Lower<br/>date", "", "");
    const std::string first = Page(input);
    EXPECT_TRUE(Has(first, "<title>Choose your list</title>"));
    EXPECT_TRUE(Has(first, "<b>Choose your list</b>"));
    EXPECT_TRUE(Has(first, "class=\"box\">"));
    EXPECT_TRUE(Has(first, "<td ALIGN=\"RIGHT\">Lower<br/>date</td>"));  // markup of our own
    EXPECT_TRUE(Has(first, "<FORM ACTION=\"post\">"));
    EXPECT_TRUE(Has(first,
                    "<input type=\"submit\" value=\"Ok\" name=\"button\" />&nbsp;<input "
                    "type=\"submit\" value=\"Cancel\" name=\"button\" />"));
    EXPECT_TRUE(Has(first, "<br><br><i>Type a <b>date</b></i>"));
    EXPECT_TRUE(Has(first, "WIDTH = \"66%\""));
    EXPECT_TRUE(Has(first, "name=\"SearchText\""));
    EXPECT_EQ(input.GeneratedCount(), 1);
    // The second page of the same input, as shown again after a post, drops the hint.
    const std::string second = Page(input);
    EXPECT_FALSE(Has(second, "Type a <b>date</b>"));
    EXPECT_EQ(input.GeneratedCount(), 2);
}

// Covers each place where text reaches the page: the title, a typed value, the options of a
// drop-down, radio buttons and an error message.
TEST(UserInput, EverythingTypedOrPostedIsEscaped) {
    TUserInput input;
    input.Title = "Find <script>";
    const int name = input.Add("Name", "", "");
    // Three choices make a drop-down and the two of the next field make radio buttons, so both
    // ways of writing a choice are checked for escaping.
    input.Add("Pick", CommaText({"<b>", "a&b", "x\"y"}), "a&b");
    input.Add("Yes", CommaText({"<i>", "No"}), "<i>");
    // Pick and Yes are not in this post and keep their defaults, which is why "a&b" is still
    // selected and "<i>" still checked below.
    input.GetInputFrom(Posted({{"Name", "\"><script>alert(1)</script>"}}));
    input.SetError(name, "Bad <value> & more");
    const std::string page = Page(input);
    // One check serves both the title and the posted value, since each contains this tag.
    EXPECT_FALSE(Has(page, "<script>"));
    EXPECT_FALSE(Has(page, "<b>Find <script>"));
    EXPECT_TRUE(Has(page, "value=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\""));
    EXPECT_TRUE(Has(page,
                    "<option>&lt;b&gt;</option><option selected>a&amp;b</option>"
                    "<option>x&quot;y</option>"));
    EXPECT_TRUE(Has(page, "VALUE = \"&lt;i&gt;\" checked > &lt;i&gt;</input>"));
    EXPECT_TRUE(Has(page, "<div class=\"error\">Bad &lt;value&gt; &amp; more</div>"));
}

TEST(UserInput, AnImpossibleDateIsAnErrorAndTheOtherFieldsKeepTheirValues) {
    TUserInput input;
    const int date = input.AddV("Lower date", "", TUserInput::DateKind, "01/01/2011");
    const int name = input.Add("Name", "", "");
    const int kind = input.Add("Kind", CommaText({"Red", "Blue"}), "Red");
    // One bad field does not stop the reading of the others. The pair "x" belongs to no field.
    input.GetInputFrom(
        Posted({{"Lower date", "31/02/2011"}, {"Name", "Ann"}, {"Kind", "Blue"}, {"x", "y"}}));
    EXPECT_EQ(input.Error(date), "Please type a date dd/mm/yyyy");
    EXPECT_EQ(input.Value(date), "31/02/2011");  // shown again to be mended
    EXPECT_EQ(input.Value(name), "Ann");
    EXPECT_EQ(input.Value(kind), "Blue");
    EXPECT_EQ(input.Error(name), "");
    EXPECT_TRUE(input.HasErrors());
    const std::string page = Page(input);
    EXPECT_TRUE(Has(page, "<div class=\"error\">Please type a date dd/mm/yyyy</div>"));
    EXPECT_TRUE(Has(page, "value=\"31/02/2011\""));
    EXPECT_TRUE(Has(page, "value=\"Ann\""));

    // The next post clears the error.
    input.GetInputFrom(Posted({{"Lower date", "28/02/2011"}}));
    EXPECT_FALSE(input.HasErrors());
    // Name was not in this second post, so it keeps the value of the first.
    EXPECT_EQ(input.Value(name), "Ann");
}

// A number typed or scanned and Enter press Ok: the field to type in has the focus when the page
// opens.
TEST(UserInput, TheFieldToTypeInTakesTheFocus) {
    // Order of preference: the first field with an error or nothing in it, and the first text
    // field when there is neither.
    struct Case {
        std::vector<std::string> values;  // of the fields A, B, C; B is the one with an error
        bool error;
        std::string focused;
    };
    const Case cases[] = {
        {{"1", "", ""}, false, "B"},   // the first empty
        {{"1", "2", "3"}, false, "A"}, // all filled: the first
        {{"1", "2", ""}, true, "B"},   // an error before an empty field
    };
    for (const Case& c : cases) {
        TUserInput input;
        // It stands first and is empty, so it would take the focus if choices counted.
        input.Add("Kind", CommaText({"Red", "Blue"}), "");  // a choice never takes it
        for (std::size_t i = 0; i < 3; ++i)
            input.Add(std::string(1, static_cast<char>('A' + i)), "", c.values[i]);
        // The error goes to B, which is filled in; without it the focus would go to C, the first
        // empty field.
        if (c.error) input.SetError(input.IndexOf("B"), "Wrong");
        const std::string page = Page(input);
        EXPECT_EQ(Occurrences(page, "autofocus"), 1u) << c.focused;
        // The letter gives the position of its value: 'B' - 'A' is 1, the second of the three.
        EXPECT_TRUE(Has(page, "name=\"" + c.focused + "\" value=\"" +
                                  c.values[static_cast<std::size_t>(c.focused[0] - 'A')] +
                                  "\" autofocus"))
            << c.focused << "\n" << page;
    }
}

TEST(UserInput, DatesAreKeptAsDdMmYyyyWhateverFormTheyCameIn) {
    // Accepted forms are rewritten with two-digit day and month: "1/2/2011" is kept as
    // "01/02/2011". Later readers of the value therefore meet a single form.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2011-02-28", "28/02/2011"}, {"1/2/2011", "01/02/2011"}, {" 05/06/2020 ", "05/06/2020"}};
    for (const auto& [typed, kept] : cases) {
        TUserInput input;
        const int date = input.AddV("Day", "", TUserInput::DateKind, "");
        input.GetInputFrom(Posted({{"Day", typed}}));
        EXPECT_EQ(input.Error(date), "") << typed;
        EXPECT_EQ(input.Value(date), kept) << typed;
    }
    // A date field that was not posted is still checked.
    TUserInput input;
    // Its default is empty and the post brings nothing, so the empty value fails: a date field
    // cannot be left blank.
    const int date = input.AddV("Day", "", TUserInput::DateKind, "");
    input.GetInputFrom(Posted({}));
    EXPECT_EQ(input.Error(date), "Please type a date dd/mm/yyyy");
}

TEST(UserInput, APostedChoiceThatWasNotOfferedIsRefused) {
    // The library state is shared by the tests in this program, so the list is put back at the
    // end. Use EXPECT rather than ASSERT here, since a failing ASSERT would return before that.
    const auto savedBranches = LibraryState().branches;
    LibraryState().branches = {"Base=None", "NTH=North", "STH=South"};
    TUserInput input;
    // True puts "ALL*" before the branches. Of an entry such as "NTH=North" only the part before
    // the equals sign is a choice value.
    const int branch = input.AddBranchList(true, "NTH");
    // The posts below use the key "Branch", so they reach this field only while the vocabulary's
    // word is exactly that.
    EXPECT_EQ(input.Name(branch), Program().vocabulary->Branch);
    EXPECT_EQ(input.ChoiceValues(branch), (std::vector<std::string>{"ALL*", "Base", "NTH", "STH"}));
    EXPECT_EQ(input.Value(branch), "NTH");

    // A posted value must equal a choice value exactly: wrong case, the whole "NTH=North" entry
    // and "ALL" without its star all fail. The field then keeps its earlier value instead of the
    // refused one.
    for (const std::string refused : {"EAST", "", "nth", "NTH=North", "ALL", "'; drop table x"}) {
        input.GetInputFrom(Posted({{"Branch", refused}}));
        EXPECT_EQ(input.Error(branch), "Please choose one of the choices") << refused;
        EXPECT_EQ(input.Value(branch), "NTH") << refused;
    }
    input.GetInputFrom(Posted({{"Branch", "STH"}}));
    EXPECT_EQ(input.Error(branch), "");
    EXPECT_EQ(input.Value(branch), "STH");
    input.GetInputFrom(Posted({{"Branch", "ALL*"}}));
    EXPECT_EQ(input.Value(branch), "ALL*");

    // Without "ALL*" that is refused too.
    TUserInput plain;
    // The same post that was accepted above is refused here, because the choices of this field do
    // not include it.
    const int only = plain.AddBranchList(false, "STH");
    plain.GetInputFrom(Posted({{"Branch", "ALL*"}}));
    EXPECT_EQ(plain.Error(only), "Please choose one of the choices");
    EXPECT_EQ(plain.Value(only), "STH");
    LibraryState().branches = savedBranches;
}

TEST(UserInput, AChoiceComesBackAsItsShownNameWithBlanksTidied) {
    TUserInput input;
    // The first two entries are posted by the part before the equals sign; the third has none and
    // is posted whole.
    const int pick = input.Add("Pick", CommaText({"GBP=Pounds", "EUR=Euros", "VAT of Price"}), "");
    input.GetInputFrom(Posted({{"Pick", "EUR"}}));
    EXPECT_EQ(input.Value(pick), "EUR");
    // "Euros" is the label of EUR, not its value, so it is refused.
    input.GetInputFrom(Posted({{"Pick", "Euros"}}));
    EXPECT_EQ(input.Error(pick), "Please choose one of the choices");
    // The leading blank and the doubled one are tidied before comparing, and the value kept is the
    // choice as it was offered.
    input.GetInputFrom(Posted({{"Pick", " VAT  of Price"}}));
    EXPECT_EQ(input.Error(pick), "");
    EXPECT_EQ(input.Value(pick), "VAT of Price");
}

TEST(UserInput, CategoriesAndBranchesFromTheListsInMemory) {
    // Both lists are shared state and are restored by the last two lines, so nothing in between
    // may return early.
    const auto savedCategories = LibraryState().categories;
    const auto savedBranches = LibraryState().branches;
    LibraryState().categories = {"A=Animals", "BK=Books"};
    LibraryState().branches = {};
    TUserInput input;
    const int all = input.AddToyCategory(true);
    // Without "ALL*" the first category becomes the default, here "A".
    const int some = input.AddToyCategory(false);
    // The default "NTH" is not among the choices once the branch list is empty, so the field
    // starts with no value.
    const int branch = input.AddBranchList(false, "NTH");
    EXPECT_EQ(input.Name(all), Program().vocabulary->Toy + " Category");
    EXPECT_EQ(input.ChoiceValues(all), (std::vector<std::string>{"ALL*", "A", "BK"}));
    EXPECT_EQ(input.Value(all), "ALL*");
    EXPECT_EQ(input.Value(some), "A");
    // Branches not read: Base alone, and no default.
    EXPECT_EQ(input.ChoiceValues(branch), (std::vector<std::string>{"Base"}));
    EXPECT_EQ(input.Value(branch), "");
    LibraryState().categories = {};
    TUserInput none;
    // With no categories and no "ALL*" there is no first choice to fall back on, so the value is
    // empty.
    EXPECT_EQ(none.Value(none.AddToyCategory(false)), "");
    LibraryState().categories = savedCategories;
    LibraryState().branches = savedBranches;
}

TEST(UserInput, TenFieldsAtMostAndIndexesOutOfRangeAreHarmless) {
    TUserInput input;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(input.Add("F" + std::to_string(i), "", ""), i);
    // A refused field gets 10, an index that no field has. Callers may pass it on, because setting
    // through it does nothing and reading gives empty text.
    EXPECT_EQ(input.Add("Eleventh", "", "x"), 10);
    EXPECT_EQ(input.Count(), 10);
    EXPECT_EQ(input.IndexOf("Eleventh"), -1);
    EXPECT_EQ(input.IndexOf("F3"), 3);
    // Field names are matched with regard to case.
    EXPECT_EQ(input.IndexOf("f3"), -1);
    input.SetValue(10, "x");
    input.SetError(-1, "x");
    EXPECT_EQ(input.Value(10), "");
    EXPECT_EQ(input.Error(-1), "");
    EXPECT_EQ(input.Caption(42), "");
    EXPECT_FALSE(input.HasErrors());
}

}  // namespace
}  // namespace playdex
