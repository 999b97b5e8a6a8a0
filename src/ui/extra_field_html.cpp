/*
 * Moves extra values between a record and its pages. ExtraFieldEditHTML and ExtraFieldsFromForm
 * both walk the definitions for one kind of record and meet through the control name, which must
 * be built the same way on both sides. ExtraFieldViewHTML walks the record's own memo instead, so
 * a value whose definition is gone is still shown. Names and values are escaped as they are
 * written into a page, while the record and the refusal messages hold plain text.
 */
#include "ui/extra_field_html.h"

#include <algorithm>

#include "base/logging.h"
#include "base/text.h"
#include "db/extra_field_memo.h"
#include "db/object_persistant.h"
#include "domain/extra_field_definitions.h"
#include "html/form_fields.h"
#include "html/html_builders.h"
#include "html/html_text.h"

namespace playdex {

namespace {

constexpr std::string_view ControlPrefix = "extra.";

bool HoldsNotesElsewhere(const TObjectExtPersistant& record) {
    return record.TableName == "Members" || record.TableName == "Toys";
}

void StartFieldRow(THTMLTable& table, const std::string& name) {
    table.StartRow();
    table.AddItem("<b>" + HTMLEscape(name) + "</b>");
}

}  // namespace

std::string ExtraFieldControlName(std::string_view fieldName) {
    return std::string(ControlPrefix) + std::string(fieldName);
}

// Blank items add no separator: the items "red", " " and "blue " give "red blue".
std::string ListValueAsLine(std::string_view value) {
    std::string line;
    for (const auto& item : ValueItems(value)) {
        const std::string trimmed = Trim(item);
        if (trimmed.empty()) continue;
        if (!line.empty()) line += ' ';
        line += trimmed;
    }
    return line;
}

std::string CodeLines(const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes) {
        if (!text.empty()) text += "\r\n";
        text += code;
    }
    return text;
}

void ExtraFieldEditHTML(std::string_view object, TObjectExtPersistant& record, THTMLForm& form) {
    for (const TExtraField& stored : Definitions()) {
        if (stored.Object != object) continue;
        // A copy, so that asking for the code list works on a local object and leaves the shared
        // definition alone.
        TExtraField definition = stored;
        const std::string control = HTMLEscape(ExtraFieldControlName(definition.Name));
        const std::string value = record.ExtraFieldList().Value(definition.Name);
        // Tested before the row is started, so a skipped field leaves no half-built row. As its
        // control is then missing from the form, ExtraFieldsFromForm keeps the stored value.
        if (definition.FieldType == TExtraFieldType::Code && definition.CodeList().empty()) {
            Logger().warn("Cannot create a combo box for field " + definition.Name +
                          " because it has no code list");
            continue;
        }
        StartFieldRow(form, definition.Name);
        form.StartItemSpan(1, 4);
        switch (definition.FieldType) {
            case TExtraFieldType::SingleLine:
                // A text entry has one line, so a value stored as a list is joined into one before
                // it is shown.
                form.AddTextEntry(control,
                                  HTMLEscape(IsListValue(value) ? ListValueAsLine(value) : value),
                                  50);
                break;
            case TExtraFieldType::MultipleLines:
                form.AddMemoEntry(control, HTMLEscape(ValueText(value)), 3, 50);
                break;
            case TExtraFieldType::Code:
                form.AddComboBox(control, HTMLEscape(value), HTMLEscapeAll(definition.CodeList()));
                break;
            default:
                // The cell and row are still closed below, so an unknown type leaves a named row
                // without a control and the form stays well formed.
                Logger().warn("Unhandled FieldType in getExtraFieldEditHTML(). Ord=" +
                              std::to_string(static_cast<int>(definition.FieldType)));
        }
        form.EndItem();
        form.EndRow();
    }
}

void ExtraFieldViewHTML(TObjectExtPersistant& record, THTMLTable& table) {
    const TExtraFieldMemo memo(record.ExtraFieldsMemo());
    Logger().debug("Extra field in object to view = " + memo.Text());
    for (const auto& line : memo.Lines()) {
        const std::string name = LineName(line);
        const std::string value = LineValue(line);
        if (Trim(value).empty()) continue;
        // The name is compared without regard to case, so "NOTES" is left out for members and toys
        // as well.
        if (SameText(name, "Notes") && HoldsNotesElsewhere(record)) continue;
        StartFieldRow(table, name);
        table.AddItemSpan(IsListValue(value) ? HTMLEscapeLines(ValueText(value))
                                             : HTMLEscape(Trim(value)),
                          1, 4);
        table.EndRow();
    }
}

std::vector<std::string> ExtraFieldsFromForm(const TFormFields& values, std::string_view object,
                                             TObjectExtPersistant& record) {
    std::vector<std::string> refused;
    for (const TExtraField& stored : Definitions()) {
        if (stored.Object != object) continue;
        // Not escaped here, unlike in the form: a browser submits the decoded attribute value, so
        // a field named "A&B" comes back as "extra.A&B".
        const std::string control = ExtraFieldControlName(stored.Name);
        // A field that was not on the form keeps its value.
        if (!values.Has(control)) continue;
        const std::string submitted = values.Value(control);
        const std::string trimmed = Trim(submitted);
        if (trimmed.empty()) {
            record.SetExtraField(stored.Name, "");
        } else if (stored.FieldType == TExtraFieldType::MultipleLines) {
            // Passes the text as typed, not the trimmed copy, so leading blanks and empty lines
            // reach the list.
            record.SetExtraFieldList(stored.Name, submitted);
        } else if (stored.FieldType == TExtraFieldType::Code) {
            TExtraField definition = stored;
            const auto& codes = definition.CodeList();
            // The match is exact and respects case: with a code "AB", a typed "ab" is refused. A
            // field without codes refuses any value that isn't blank.
            if (std::find(codes.begin(), codes.end(), trimmed) == codes.end())
                refused.push_back("\"" + trimmed + "\" is not one of the codes of " +
                                  stored.Name + ".");
            else
                record.SetExtraField(stored.Name, trimmed);
        } else {
            record.SetExtraField(stored.Name, trimmed);
        }
    }
    // A refusal doesn't stop the loop or undo earlier fields, so the record may have changed even
    // when messages are returned.
    return refused;
}

}  // namespace playdex
