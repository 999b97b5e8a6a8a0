#include "screens/category_page_ui.h"

#include "base/html_escape.h"
#include "base/program.h"
#include "base/text.h"
#include "domain/categories.h"

namespace playdex {

namespace {

std::string Bold(const std::string& label) {
    return "<b>" + label + "</b>";
}

}  // namespace

TViewCategoryUI::TViewCategoryUI() {
    Record = std::make_unique<TToyCategory>();
}

bool TViewCategoryUI::Init(std::uint8_t code) {
    if (code == ScreenCode::CreateCategory) {
        Category().Close();
        State = TObjectState::New;
        return true;
    }
    return TUIObject::Init(code);
}

bool TViewCategoryUI::InitFor(std::uint8_t code, const std::string& data) {
    if (code == ScreenCode::CreateCategory) return Init(code);
    // Codes are capitals; a code typed into a link in small letters finds its category too. A
    // code that is no category opens nothing: the page says there is no such record.
    Category().Open(UpperCase(Trim(data)));
    return true;
}

std::uint8_t TViewCategoryUI::ClickAction(const std::string& word) {
    if (word == "cat") return ScreenCode::ToyList;
    return TUIObject::ClickAction(word);
}

std::string TViewCategoryUI::RecordTitle() const {
    return Program().vocabulary->Category + " " +
           static_cast<const TToyCategory&>(*Record).Category;
}

void TViewCategoryUI::BeforeTable() {
    Document.Append(AppHeader(""));
    Document.AddHeading(
        HTMLEscape(Program().vocabulary->Category) + " " + HTMLEscape(Category().Category), 2);
}

void TViewCategoryUI::StartCategoryTable() {
    Document.StartForm();
    Document.AddRecordColumns(2);
    Document.StartTable();
    Document.StartRow();
    Document.AddItem(Bold(HTMLEscape(Program().vocabulary->Category)));
}

void TViewCategoryUI::ShowView() {
    const TVocabulary& words = *Program().vocabulary;
    TToyCategory& category = Category();
    const std::string code = HTMLEscape(category.Category);
    StartCategoryTable();
    Document.AddItem(code);
    Document.EndRow();

    Document.StartRow();
    Document.AddItem(Bold("Name"));
    Document.AddItem(HTMLEscape(category.Name));
    Document.EndRow();

    if (!category.Notes.empty()) {
        Document.StartRow();
        Document.AddItem(Bold("Notes"));
        Document.AddItem(HTMLEscapeLines(category.Notes));
        Document.EndRow();
    }

    Document.StartRow();
    Document.AddItem("");
    Document.StartItem();
    Document.AddLink("cat://" + code, "List all " + HTMLEscape(words.Toys) + " in this category");
    Document.EndItem();
    Document.EndRow();

    Document.PrintOff();
    Document.AddButtonRow({"Edit", "Delete"}, 1, "<br><br>");
    Document.PrintOn();

    Document.EndTable();
    Document.EndForm();
}

void TViewCategoryUI::ShowEdit() {
    TToyCategory& category = Category();
    StartCategoryTable();
    Document.StartItem();
    if (State == TObjectState::New) {
        // The code is typed once, when the category is made; it never changes afterwards.
        const int width = category.FieldWidth("Category");
        Document.AddTextEntrySize("Category", HTMLEscape(EntryText("Category", category.Category)),
                                  width, width, true);
        Document.Append(" <i>(e.g. \"AV\" for Audio Visual)</i>");
    } else {
        Document.Append(HTMLEscape(category.Category));
    }
    Document.EndItem();
    Document.EndRow();

    Document.StartRow();
    Document.AddItem(Bold("Name"));
    Document.StartItem();
    const int nameWidth = category.FieldWidth("Name");
    Document.AddTextEntrySize("Name", HTMLEscape(EntryText("Name", category.Name)), nameWidth,
                              nameWidth, State != TObjectState::New);
    Document.EndItem();
    Document.EndRow();

    Document.StartRow();
    Document.AddItem(Bold("Notes"));
    Document.StartItem();
    Document.AddMemoEntry("Notes", HTMLEscape(EntryText("Notes", category.Notes)), 5, 50);
    Document.EndItem();
    Document.EndRow();

    Document.AddButtonRow({"Save", "Cancel"});
    AddFieldErrorsRow(Document);

    Document.EndTable();
    Document.EndForm();
    // What was typed is shown once; the next save reads the entries afresh.
    Typed.clear();
}

bool TViewCategoryUI::ReadForm(const TFormFields& pairs) {
    TToyCategory& category = Category();
    FieldErrors.clear();
    Typed.clear();
    // Texts too long for their columns are refused here, with what was typed kept in its
    // entry, rather than by the save.
    TakeText(pairs, "Notes", "Notes", category.Notes);
    if (Trim(pairs.Value("Name")).empty())
        RefuseEntry("Name", pairs.Value("Name"), "Please type a name");
    else
        TakeText(pairs, "Name", "Name", category.Name);

    if (State == TObjectState::New) {
        const std::string typed = pairs.Value("Category");
        const std::string code = UpperCase(Trim(typed));
        // The list in memory, and the table itself for a category another computer has just
        // made.
        TToyCategory other;
        if (!code.empty() && (CategoryExists(code) || other.Open(code)))
            RefuseEntry("Category", typed,
                        "A category already exists with the code \"" + code + "\"");
        else if (IsCategoryCode(code))
            category.Category = code;
        else
            RefuseEntry("Category", typed, "The code must be 1 to 3 uppercase letters.");
    }
    return FieldErrors.empty();
}

void TViewCategoryUI::AfterSave() {
    // Every chooser and check of categories reads the list in memory.
    LoadCategories();
}

bool TViewCategoryUI::CanDelete(std::string& reason) {
    const std::int64_t toys = Category().ToyCount();
    if (toys != 0) {
        reason = "You cannot delete this category because it contains " + std::to_string(toys) +
                 " " + Program().vocabulary->Toys;
        return false;
    }
    return true;
}

}  // namespace playdex
