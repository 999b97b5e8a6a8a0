/*
 * Shows, creates and edits one extra field definition. Init prepares an empty definition of the
 * chosen kind, while InitFor opens a stored one, and State records which of the two is going on.
 * ShowEdit writes the form, ReadForm takes its entries back into the definition and collects every
 * complaint, and ProcessForm leaves the saving to TUIObject and then queues the list of that kind.
 * The entry names and radio texts written by ShowEdit must match those ReadForm looks up.
 */
#include "screens/extra_field_page_ui.h"

#include <algorithm>

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/text.h"
#include "db/extra_field_memo.h"
#include "domain/extra_field_definitions.h"
#include "ui/extra_field_html.h"
#include "ui/navigation.h"

namespace playdex {

namespace {

// These texts are also the values ReadForm compares with. If "Code" were renamed only here, the
// choice would be read back as a single line field.
const std::vector<std::string> TypeNames = {"Single line", "Multiple lines", "Code"};
const std::vector<std::string> ObjectNames = {std::string(MemberObject), std::string(ToyObject)};

}  // namespace

// Order and duplicates are kept. The lines "R=Red", a blank one and " 5" wheel " give the two
// codes "R-Red" and "5' wheel".
std::vector<std::string> CodesFromText(const std::string& text) {
    std::vector<std::string> codes;
    for (const std::string& line : ValueItems(Trim(text))) {
        std::string code = Trim(line);
        std::replace(code.begin(), code.end(), '=', '-');
        std::replace(code.begin(), code.end(), '"', '\'');
        if (!code.empty()) codes.push_back(code);
    }
    return codes;
}

TExtraFieldUI::TExtraFieldUI() {
    // Definition() and RecordTitle cast Record to TExtraField without a check, so Record must hold
    // that type from the start.
    Record = std::make_unique<TExtraField>();
}

bool TExtraFieldUI::Init(std::uint8_t code) {
    // Other codes change nothing and still succeed. Object is set after Close so that the new
    // definition starts with the kind the screen was opened for.
    if (code == ScreenCode::NewToyExtraField || code == ScreenCode::NewMemberExtraField) {
        Definition().Close();
        Definition().Object =
            std::string(code == ScreenCode::NewToyExtraField ? ToyObject : MemberObject);
        State = TObjectState::New;
    }
    return true;
}

bool TExtraFieldUI::InitFor(std::uint8_t code, const std::string& data) {
    if (code != ScreenCode::EditExtraField) return Init(code);
    try {
        // An Oid that is no definition opens nothing: the page says there is no such record.
        OpenOid(Trim(data));
    } catch (const std::exception& e) {
        // State is left as it was, since Edit is set only once the opening has not thrown.
        Logger().error(e);
        return false;
    }
    State = TObjectState::Edit;
    return true;
}

std::string TExtraFieldUI::Heading() {
    return (State == TObjectState::Edit ? "Editing " : "Creating new ") + Definition().Object +
           " extra field";
}

std::string TExtraFieldUI::RecordTitle() const {
    // Definition() is not const and cannot be called from here, hence the separate cast.
    const auto& definition = static_cast<const TExtraField&>(*Record);
    if (State == TObjectState::New) return "Creating new " + definition.Object + " extra field";
    return definition.Object + " extra field " + definition.Name;
}

void TExtraFieldUI::BeforeTable() {
    Document.Append(AppHeader(""));
}

void TExtraFieldUI::ShowView() {
    TExtraField& definition = Definition();
    Document.AddHeading(
        HTMLEscape(definition.Object) + " extra field " + HTMLEscape(definition.Name), 1);
    Document.StartForm();
    Document.AddRecordColumns(2);
    Document.StartTable();
    // Takes finished HTML, so callers escape the value themselves.
    auto row = [&](const std::string& label, const std::string& html) {
        Document.StartRow();
        Document.AddLabel(label, true);
        Document.AddItem(html);
        Document.EndRow();
    };
    row("Name", HTMLEscape(definition.Name));
    row("Type of key", HTMLEscape(ExtraFieldTypeName(definition.FieldType)));
    row("Object type", HTMLEscape(definition.Object));
    // Depends on the codes and not on the type, because ReadForm stores typed codes for the other
    // types as well.
    if (!definition.CodeList().empty())
        row("Codes", HTMLEscapeLines(CodeLines(definition.CodeList())));
    Document.PrintOff();
    Document.AddButtonRow({"Edit"});
    Document.PrintOn();
    Document.EndTable();
    Document.EndForm();
}

void TExtraFieldUI::ShowEdit() {
    TExtraField& definition = Definition();
    const bool editing = State == TObjectState::Edit;
    Document.AddHeading(HTMLEscape(Heading()), 1);
    Document.StartForm();
    Document.AddRecordColumns(2);
    Document.StartTable();

    Document.StartRow();
    Document.AddLabel("Name", true);
    Document.StartItem();
    // Name and object type are entries only for a new definition. An existing one shows them as
    // plain text, and ReadForm accordingly reads them only when creating.
    if (editing)
        Document.Append(HTMLEscape(definition.Name));
    else
        Document.AddTextEntrySize("Name", HTMLEscape(EntryText("Name", definition.Name)), 32, 32,
                                  true);
    Document.EndItem();
    Document.EndRow();

    Document.StartRow();
    Document.AddLabel("Type of key", true);
    Document.StartItem();
    Document.AddRadioList("Type", ExtraFieldTypeName(definition.FieldType), TypeNames);
    Document.EndItem();
    Document.EndRow();

    Document.StartRow();
    Document.AddLabel("Object type", true);
    Document.StartItem();
    if (editing)
        Document.Append(HTMLEscape(definition.Object));
    else
        Document.AddRadioList("Object", definition.Object, ObjectNames);
    Document.EndItem();
    Document.EndRow();

    Document.StartRow();
    Document.AddLabel("Codes", true);
    Document.StartItem();
    // Written as lines because CodesFromText takes the entry apart again in the same form.
    const std::string codes = CodeLines(definition.CodeList());
    Document.AddMemoEntry("Codes", HTMLEscape(EntryText("Codes", codes)), 10, 50);
    Document.Append("<p>");
    Document.Append(CodesHint);
    Document.EndItem();
    Document.EndRow();

    Document.AddButtonRow({"Save", "Cancel"}, 4);
    AddFieldErrorsRow(Document, 4);
    Document.EndTable();
    Document.EndForm();
    // What was typed is shown once; the next save reads the entries afresh.
    Typed.clear();
}

// Goes on after a refused entry so that all complaints are shown together. The type and the codes
// are put into the definition even when the result is false; a refused name or object type is not.
bool TExtraFieldUI::ReadForm(const TFormFields& pairs) {
    TExtraField& definition = Definition();
    FieldErrors.clear();
    Typed.clear();
    const bool creating = State == TObjectState::New;

    if (creating) {
        const std::string typed = pairs.Value("Name");
        // The emptiness and duplicate tests use the result of ExtraFieldName, which is also what
        // gets stored, while a refusal hands back the text as typed.
        const std::string name = ExtraFieldName(typed);
        if (name.empty())
            RefuseEntry("Name", typed, "You must type a name that has not been used before");
        else if (DefinitionExists(name))
            RefuseEntry("Name", typed,
                        "Another extra field already has this name. Please change the name.");
        else
            definition.Name = name;
    }

    // A missing or unknown type counts as a single line. The type is settled before the codes
    // because only the Code type requires some.
    const std::string type = pairs.Value("Type");
    definition.FieldType = type == "Multiple lines" ? TExtraFieldType::MultipleLines
                           : type == "Code"         ? TExtraFieldType::Code
                                                    : TExtraFieldType::SingleLine;

    if (creating) {
        // Only the two kinds of record offered; anything else would make a field no screen shows.
        const std::string object = pairs.Value("Object");
        if (std::find(ObjectNames.begin(), ObjectNames.end(), object) != ObjectNames.end())
            definition.Object = object;
        else
            FieldErrors.push_back("Please choose " + std::string(MemberObject) + " or " +
                                  std::string(ToyObject) + " as the object type");
    }

    const std::string typedCodes = pairs.Value("Codes");
    std::vector<std::string> codes = CodesFromText(typedCodes);
    // Tests the cleaned list, so an entry of nothing but blank lines is refused too. It must come
    // before SetCodeList, which is handed the list by move.
    if (definition.FieldType == TExtraFieldType::Code && codes.empty())
        RefuseEntry("Codes", typedCodes, "You have chosen \"Codes only\" - please enter some");
    definition.SetCodeList(std::move(codes));
    return FieldErrors.empty();
}

void TExtraFieldUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    // Noted before the base class runs, because a successful save changes State.
    const bool saving =
        button == "Save" && (State == TObjectState::New || State == TObjectState::Edit);
    TUIObject::ProcessForm(button, pairs);
    // After a press of Save, State View means the record was stored. A refused form stays in New
    // or Edit and goes no further, so its errors remain on the screen.
    if (!saving || State != TObjectState::View) return;
    Logger().debug("Extra Field has been saved");
    MarkDefinitionsChanged();
    Host().Navigation().QueueScreen(Definition().Object == ToyObject
                                        ? ScreenCode::ToyExtraFields
                                        : ScreenCode::MemberExtraFields,
                                    "");
}

}  // namespace playdex
