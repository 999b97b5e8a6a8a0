/*
 * Lists the extra field definitions of one kind of record, with links for working on them. Init
 * picks the kind from the screen code, GenerateDocument filters Definitions() by it and builds the
 * page, and ClickAction maps the words of the page's links to screens.
 */
#include "screens/extra_field_list_ui.h"

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "domain/extra_field_definitions.h"
#include "ui/extra_field_html.h"

namespace playdex {

namespace {

// "Code" is followed by the codes, one per line.
std::string TypeHTML(TExtraField& definition) {
    std::string html = HTMLEscape(ExtraFieldTypeName(definition.FieldType));
    if (definition.FieldType != TExtraFieldType::Code) return html;
    return html + "<br/>" + HTMLEscapeLines(CodeLines(definition.CodeList()));
}

}  // namespace

bool TExtraFieldListUI::Init(std::uint8_t code) {
    // Any code other than MemberExtraFields gives the toy list.
    Members = code == ScreenCode::MemberExtraFields;
    return true;
}

std::uint8_t TExtraFieldListUI::ClickAction(const std::string& word) {
    // These words are the link targets written by GenerateDocument; a word changed in one place
    // only would fall through to TUI::ClickAction.
    if (word == "extrafieldtoy") return ScreenCode::NewToyExtraField;
    if (word == "extrafieldmember") return ScreenCode::NewMemberExtraField;
    if (word == "extrafield") return ScreenCode::EditExtraField;
    if (word == "delextrafield") return ScreenCode::DeleteExtraField;
    if (word == "setextrafield") return ScreenCode::SetExtraField;
    return TUI::ClickAction(word);
}

void TExtraFieldListUI::GenerateDocument() {
    const TVocabulary& words = *Program().vocabulary;
    const std::string_view object = Members ? MemberObject : ToyObject;
    const std::string heading = "Extra fields for " + (Members ? words.Members : words.Toys);

    THTMLTable table;
    table.AddColumn("Name", THAlign::Left);
    table.AddColumn("Contents", THAlign::Left);
    table.StartTable();
    table.AddHeadings();
    int count = 0;
    for (const TExtraField& stored : Definitions()) {
        // A definition of neither kind appears in neither list; the log entry is its only trace
        // here.
        if (stored.Object != MemberObject && stored.Object != ToyObject) {
            Logger().warn("Ignoring extra field " + stored.Oid +
                          " has ObjectType=" + stored.Object);
            continue;
        }
        if (stored.Object != object) continue;
        // TypeHTML takes a non-const reference and the loop variable is const, so it works on a
        // copy.
        TExtraField definition = stored;
        table.StartRow();
        table.StartItem();
        table.AddLink("extrafield://" + definition.Oid, HTMLEscape(definition.Name));
        table.EndItem();
        table.AddItem(TypeHTML(definition));
        // The delete link is a third cell beside the two headed columns. PrintOn must follow
        // within the row, or the rows after it would be affected too.
        table.PrintOff();
        table.StartItem();
        table.AddLink("delextrafield://" + definition.Oid, "Delete");
        table.EndItem();
        table.PrintOn();
        table.EndRow();
        ++count;
    }
    table.EndTable();

    Document.Clear();
    Document.Append("<html>");
    Document.AddHead("List of extra fields");
    Document.Append("<BODY>");
    Document.Append(AppHeader(""));
    Document.AddImage(Members ? "member.png" : "toy.png", false);
    Document.AddLink(Members ? "extrafieldmember" : "extrafieldtoy", "Create new extra field...");
    Document.Append("<br/>");
    Document.AddLink("setextrafield", "Set field");
    Document.AddHeading(HTMLEscape(heading), 1);
    Document.AddTable(table);
    Document.Append("</BODY>");
    Document.Append("</html>");
    // Counts only the rows shown. With 3 rows and the word "Toys" it reads "3 Extra fields for
    // Toys. Click on a field name to edit."
    StatusText = std::to_string(count) + " " + heading + ". Click on a field name to edit.";
}

}  // namespace playdex
