/*
 * Deletes old loan history after the person picks an age of 2 to 10 years and confirms the number
 * of records. CheckInput puts the choice in Years, and Execute then counts, asks, deletes and
 * reports, using Years as it stands. Execute returns true only when the deletion has gone through.
 */
#include "screens/history_delete_ui.h"

#include "base/comma_text.h"
#include "base/logging.h"
#include "domain/history.h"
#include "domain/user_notices.h"
#include "ui/error_pages.h"
#include "ui/screen_pages.h"
#include "ui/typed_values.h"

namespace playdex {

THistoryDeleteUI::THistoryDeleteUI() {
    Input.Title = "Delete history records";
    std::vector<std::string> choices;
    // CheckInput tests for the same range of 2 to 10, so the two must be changed together.
    for (int years = 2; years <= 10; ++years) choices.push_back(std::to_string(years));
    const int field = Input.Add(YearsField, CommaText(choices), "5");
    Input.SetCaption(field, YearsCaption);
    Input.Hint =
        "If you have many years of unwanted history you can save disk space by deleting it.  The "
        "history is deleted from the start of the chosen year.";
}

bool THistoryDeleteUI::CheckInput() {
    const int field = Input.IndexOf(YearsField);
    // Years is overwritten even when the choice is refused, so it can be relied on only after
    // CheckInput has given true.
    Years = ParseInteger(Input.Value(field));
    // A choice that was not offered leaves the field's value as it was, with an error.
    if (Years >= 2 && Years <= 10 && Input.Error(field).empty()) return true;
    Input.SetError(field, YearsMessage);
    return false;
}

bool THistoryDeleteUI::Execute() {
    // Whatever happens, showing the screen again shows the form, never a second removal.
    Valid = false;
    const std::string years = std::to_string(Years);
    // Worked out once and used for both the count and the deletion, so that the question and the
    // removal concern the same period even if midnight passes while the question is open.
    const TDateTime cutOff = OldHistoryCutOff(Years, AsOf.IsZero() ? Today() : AsOf);
    try {
        const std::int64_t count = CountHistoryBorrowedBefore(cutOff);
        if (count == 0) {
            ShowUserMessage(TMessageKind::Information,
                            "There are no history records that are over " + years +
                                " years old.");
            ShowInputPage();
            return false;
        }
        if (!AskUserYesNo("Are you sure that you want to delete " + std::to_string(count) +
                          " history records?")) {
            ShowInputPage();
            return false;
        }
        ShowWaitPage(Host());
        const std::int64_t deleted = DeleteHistoryBorrowedBefore(cutOff);
        // Logs the number actually deleted, which can differ from the number in the question if
        // records changed in between.
        Logger().warn("Deleted " + std::to_string(deleted) +
                      " history records that were over " + years + " years old.");
    } catch (const std::exception& e) {
        Logger().error(e);
        // A failure in the count or in the deletion ends here: the error page takes the place of
        // the success message.
        WriteExceptionPage("Deleting old history records", e, Document);
        return false;
    }
    MessagePage(Document, "Deleted old history records.", "cancel.png");
    StatusText.clear();
    return true;
}

}  // namespace playdex
