/*
 * Holds a form as a list of fields and takes it through a cycle: a screen adds fields,
 * GenerateHTML writes the page, and GetInputFrom reads the posted values back into the same
 * fields. Errors found there appear beside their fields when the page is made again, so HasErrors
 * needs checking before the values are used. Code addresses fields by the index from the Add
 * methods or IndexOf, while posted values are matched by name.
 */
#include "ui/user_input.h"

#include <algorithm>

#include "base/comma_text.h"
#include "base/program.h"
#include "base/text.h"
#include "domain/branches.h"
#include "domain/categories.h"
#include "domain/library_state.h"
#include "html/html_text.h"
#include "ui/typed_values.h"

namespace playdex {

namespace {

// Browsers strip and collapse the blanks of an option's text when they submit it.
std::string CollapsedBlanks(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : Trim(text)) {
        const bool isBlank = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
        // A run of blanks is only remembered here and written as one space when the next character
        // arrives, so "A \t B" becomes "A B".
        if (isBlank) {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace

int TUserInput::Add(const std::string& name, const std::string& choices, const std::string& value) {
    return AddV(name, choices, TextKind, value);
}

int TUserInput::AddV(const std::string& name, const std::string& choices, int kind,
                     const std::string& value) {
    // The tenth field gets index 9. MaxFields is itself out of range for Field, so a caller that
    // goes on with the returned 10 reads empty strings and its changes are ignored.
    if (Count() >= MaxFields) return MaxFields;
    // The name doubles as the caption until SetCaption changes it; posted values are still matched
    // by the name.
    FFields.push_back({name, name, choices, value, "", kind});
    return Count() - 1;
}

int TUserInput::AddToyCategory(bool withAll) {
    std::vector<std::string> choices;
    if (withAll) choices.emplace_back(AllMarker);
    for (const auto& code : CategoryCodes()) choices.push_back(code);
    const std::string first = choices.empty() ? std::string() : choices.front();
    return Add(ToyCategoryField(), CommaText(choices), first);
}

std::string TUserInput::ToyCategoryField() {
    return Program().vocabulary->Toy + " Category";
}

int TUserInput::AddBranchList(bool withAll, const std::string& currentBranch) {
    const std::vector<std::string> choices = withAll ? BranchChoices() : BranchCodes();
    // Before the branch list is read there are no branches to default to.
    const bool anyBranches = !LibraryState().branches.empty();
    return Add(Program().vocabulary->Branch, CommaText(choices),
               anyBranches ? currentBranch : std::string());
}

// Choice fields are skipped, so an error on one does not draw the focus. An error on a text field
// wins at once, even after an empty field was seen. With text values "12", "" and "" and no errors
// the result is 1; an error on the third makes it 2.
int TUserInput::FocusedField() const {
    int firstText = -1, firstEmpty = -1;
    for (int i = 0; i < Count(); ++i) {
        const TField& field = FFields[static_cast<std::size_t>(i)];
        if (!field.choices.empty()) continue;
        if (!field.error.empty()) return i;
        if (firstText < 0) firstText = i;
        if (firstEmpty < 0 && field.value.empty()) firstEmpty = i;
    }
    return firstEmpty >= 0 ? firstEmpty : firstText;
}

// The getters and setters share this range check. The pointer goes into FFields, so it must not be
// kept while fields are added: the vector may move them.
const TUserInput::TField* TUserInput::Field(int index) const {
    return index >= 0 && index < Count() ? &FFields[static_cast<std::size_t>(index)] : nullptr;
}

TUserInput::TField* TUserInput::Field(int index) {
    return index >= 0 && index < Count() ? &FFields[static_cast<std::size_t>(index)] : nullptr;
}

std::string TUserInput::Name(int index) const {
    const TField* field = Field(index);
    return field ? field->name : std::string();
}

std::string TUserInput::Caption(int index) const {
    const TField* field = Field(index);
    return field ? field->caption : std::string();
}

std::string TUserInput::Choices(int index) const {
    const TField* field = Field(index);
    return field ? field->choices : std::string();
}

std::string TUserInput::Value(int index) const {
    const TField* field = Field(index);
    return field ? field->value : std::string();
}

std::string TUserInput::Error(int index) const {
    const TField* field = Field(index);
    return field ? field->error : std::string();
}

int TUserInput::Kind(int index) const {
    const TField* field = Field(index);
    return field ? field->kind : TextKind;
}

void TUserInput::SetValue(int index, const std::string& value) {
    if (TField* field = Field(index)) field->value = value;
}

void TUserInput::SetError(int index, const std::string& error) {
    if (TField* field = Field(index)) field->error = error;
}

void TUserInput::SetCaption(int index, const std::string& caption) {
    if (TField* field = Field(index)) field->caption = caption;
}

int TUserInput::IndexOf(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (FFields[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

std::vector<std::string> TUserInput::ChoiceValues(int index) const {
    std::vector<std::string> values;
    for (const auto& choice : SplitCommaText(Choices(index))) {
        // "A=First" gives "A"; a choice without "=" is kept whole, because find then gives npos;
        // "=None" gives nothing and is left out.
        std::string value = choice.substr(0, choice.find('='));
        if (!value.empty()) values.push_back(std::move(value));
    }
    return values;
}

bool TUserInput::HasErrors() const {
    return std::any_of(FFields.begin(), FFields.end(),
                       [](const TField& field) { return !field.error.empty(); });
}

void TUserInput::GetInputFrom(const TFormFields& posted) {
    // Old errors must go first: the date check below skips fields that carry one, and a corrected
    // field would stay marked.
    for (TField& field : FFields) field.error.clear();
    for (int i = 0; i < Count(); ++i) {
        TField& field = FFields[static_cast<std::size_t>(i)];
        const auto& pairs = posted.Pairs();
        const auto found = std::find_if(pairs.begin(), pairs.end(),
                                        [&](const auto& pair) { return pair.first == field.name; });
        // A field that was not posted keeps its value, though a date field is still checked below.
        // When a name is posted twice, the first pair counts.
        if (found == pairs.end()) continue;
        const std::string& value = found->second;
        if (field.choices.empty()) {
            field.value = value;
            continue;
        }
        // Only a value that was offered is taken.
        const std::vector<std::string> offered = ChoiceValues(i);
        // A choice offered with two blanks between its words can come back with one, and the
        // collapsed forms still match. What gets stored is the offered spelling, not the posted
        // one.
        const auto choice = std::find_if(offered.begin(), offered.end(), [&](const auto& item) {
            return item == value || CollapsedBlanks(item) == CollapsedBlanks(value);
        });
        if (choice == offered.end())
            field.error = ChoiceError;
        else
            field.value = *choice;
    }
    for (TField& field : FFields) {
        // A date field left empty also ends with DateError. On failure the typed text stays in the
        // value, so the page can show it again beside the error.
        if (field.kind != DateKind || !field.error.empty()) continue;
        TDateTime date;
        if (ParseDateText(field.value, date))
            field.value = ShortDate(date);
        else
            field.error = DateError;
    }
}

void TUserInput::GenerateHTML(THTMLGenerator& document) {
    // Read before the counter goes up, so that the hint below appears on the first page only.
    const bool first = FGenerated == 0;
    ++FGenerated;
    const std::string title = HTMLEscape(Title);
    document.Clear();
    document.Append("<html>");
    document.AddHead(title);
    document.Append("<BODY>");
    document.Append(AppHeader(""));
    document.Append("<br/>");
    document.AddHeading(title, 1);
    document.Append("<br/>");
    document.StartForm();

    THTMLForm table;
    table.AddColumn("", THAlign::Right);
    table.AddColumn("", THAlign::Left);
    table.AddColumn("", THAlign::Left);
    table.StartTableClass("box");
    const int focused = FocusedField();
    for (int i = 0; i < Count(); ++i) {
        const TField& field = FFields[static_cast<std::size_t>(i)];
        const std::string name = HTMLEscape(field.name);
        const std::string value = HTMLEscape(field.value);
        table.StartRow();
        table.AddItem(field.caption);
        table.StartItem();
        const std::vector<std::string> choices = SplitCommaText(field.choices);
        // With the default limit of 2, three choices make a drop-down list, one or two make radio
        // buttons, and none makes a text entry.
        if (static_cast<int>(choices.size()) > MaxRadioChoices) {
            table.AddComboBox(name, value, HTMLEscapeAll(choices));
        } else if (!choices.empty()) {
            // Radio buttons get only the parts before "=", while the drop-down list above gets
            // each choice whole, with its label.
            table.AddRadioList(name, value, HTMLEscapeAll(ChoiceValues(i)));
        } else {
            table.AddTextEntry(name, value, 0, i == focused);
        }
        table.EndItem();
        table.StartItem();
        if (!field.error.empty()) table.AddTextWithStyle(HTMLEscape(field.error), 2);
        table.EndItem();
        table.EndRow();
    }
    table.StartRow();
    table.AddItem("");
    table.StartItemAlign(THAlign::Right, TVAlign::Top);
    table.AddButton("Ok");
    table.Append("&nbsp;");
    table.AddButton("Cancel");
    for (const auto& button : ExtraButtons) {
        table.Append("&nbsp;");
        table.AddButton(HTMLEscape(button));
    }
    table.EndItem();
    table.EndRow();
    table.EndTable();
    document.AddForm(table);

    if (first && !Hint.empty()) {
        THTMLTable hint;
        hint.WidthPercent = 66;
        hint.StartTable();
        hint.StartRow();
        hint.AddItem("");
        hint.AddItem("<br><br><i>" + Hint + "</i>");
        hint.EndRow();
        hint.EndTable();
        document.AddTable(hint);
    }
    document.EndForm();
    document.Append("</BODY>");
    document.Append("</html>");
}

}  // namespace playdex
