/*
 * Asks for the kind, an optional financial year and the write-off period, and passes them to the
 * audit. CheckInput collects the errors of all its fields before refusing, and the audit keeps its
 * earlier period until everything is in order.
 */
#include "screens/written_off_audit_ui.h"

#include "base/comma_text.h"
#include "base/program.h"
#include "base/text.h"
#include "ui/typed_values.h"

namespace playdex {

TUIWToyAudit::TUIWToyAudit() {
    List = std::make_unique<TWToyAudit>();
    Input.Title = "Choose your Written Off " + Program().vocabulary->Toys + " Audit Report";
    Input.Add(KindField, CommaText({TWToyAudit::Purchased, TWToyAudit::Donated}),
              TWToyAudit::Purchased);
    const int year = Input.Add(YearField, "", "");
    Input.SetCaption(year, std::string(YearField) + "<br/>(optional)");
    Input.AddV(StartField, "", TUserInput::DateKind, ShortDate(Today()));
    Input.AddV(EndField, "", TUserInput::DateKind, ShortDate(Today()));
}

bool TUIWToyAudit::CheckInput() {
    bool valid = !Input.HasErrors();
    const int yearField = Input.IndexOf(YearField);
    const std::string typedYear = Trim(Input.Value(yearField));
    const int year = ParseInteger(typedYear);
    // The range is tested only when something was typed, so the year may stay blank.
    if (!typedYear.empty() && (year < 1 || year > 9999)) {
        Input.SetError(yearField, YearMessage);
        valid = false;
    }
    TDateTime start, end;
    // Each date is parsed through its pointer into start or end, and the loop carries on after a
    // failure so that both fields can show their message.
    for (const auto& [name, date] : {std::pair{StartField, &start}, std::pair{EndField, &end}}) {
        const int field = Input.IndexOf(name);
        if (!ParseDateText(Input.Value(field), *date)) {
            Input.SetError(field, DateMessage);
            valid = false;
        }
    }
    if (!valid) return false;
    Audit().SetPeriod(Input.Value(Input.IndexOf(KindField)), year, start, end);
    return true;
}

}  // namespace playdex
