#pragma once
// Extra values on the pages of members and toys: the entry rows of a record's form, the rows of
// its view, and taking submitted values back into the record.
#include <string>
#include <string_view>
#include <vector>

namespace playdex {

class TFormFields;
class THTMLForm;
class THTMLTable;
class TObjectExtPersistant;

// The name of a field's entry control: prefixed so that it can never clash with the record
// form's own fields.
std::string ExtraFieldControlName(std::string_view fieldName);

// Adds an entry row for every definition of that kind of record ("Member" or "Toy") to a form:
// the name in bold and, across four columns, a text entry, a memo or a drop-down of codes
// holding the record's value.
void ExtraFieldEditHTML(std::string_view object, TObjectExtPersistant& record, THTMLForm& form);
// Adds a row for every extra value of the record to a table (members' and toys' "Notes" are
// shown elsewhere and left out). Every value is escaped.
void ExtraFieldViewHTML(TObjectExtPersistant& record, THTMLTable& table);
// Takes the submitted values of the fields that were on the form into the record's memo: an
// empty value removes the field, several lines are stored as a list, a code must be one of the
// field's codes. Gives a message for each value that was refused (and left as it was).
std::vector<std::string> ExtraFieldsFromForm(const TFormFields& values, std::string_view object,
                                             TObjectExtPersistant& record);

// The codes of a code field one per line, CR LF between them, as its memo shows them.
std::string CodeLines(const std::vector<std::string>& codes);

// The items of a list value that are not blank, joined by single spaces.
std::string ListValueAsLine(std::string_view value);

}  // namespace playdex
