/*
 * Deletes one extra field definition and its values in one transaction. InitFor opens the
 * definition by its Oid, CheckInput lets the deletion go on only if that definition exists and the
 * submitted name equals its name, and Execute does the work. The three share Definition, whose
 * Exists flag tells whether there is something to delete.
 */
#include "screens/extra_field_delete_ui.h"

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/status.h"
#include "base/text.h"
#include "db/database.h"
#include "db/oid.h"
#include "domain/extra_field_bulk.h"
#include "domain/extra_field_definitions.h"
#include "ui/error_pages.h"
#include "ui/screen_pages.h"

namespace playdex {

namespace {

constexpr std::size_t MaxOidLength = 32;

// The busy cursor and the status "Deleting..." while a deletion runs, however it ends.
class TDeleting {
  public:
    explicit TDeleting(TApp& app) : FApp(app), FBusy(app) { FApp.SetStatus("Deleting..."); }
    // Runs on each way out of Execute, early returns included, so the status never stays at
    // "Deleting...".
    ~TDeleting() { FApp.SetStatus(""); }
    TDeleting(const TDeleting&) = delete;
    TDeleting& operator=(const TDeleting&) = delete;

  private:
    TApp& FApp;
    TBusyCursor FBusy;
};

}  // namespace

TExtraFieldDeleteUI::TExtraFieldDeleteUI() {
    Input.Title = "Delete Extra Field";
    Input.Add(NameField, "", "");
    Input.Hint =
        "Once you delete the field you cannot retrieve the data unless you have a backup file you "
        "can import.";
}

bool TExtraFieldDeleteUI::InitFor(std::uint8_t, const std::string& data) {
    const std::string oid = Trim(data);
    Definition.Close();
    // A malformed Oid still returns true: the screen opens with Definition closed, and CheckInput
    // then refuses with its own message.
    if (oid.size() > MaxOidLength || !ParseOid(oid)) return true;
    Definition.Oid = oid;
    try {
        if (Definition.OpenOid()) Input.SetValue(Input.IndexOf(NameField), Definition.Name);
    } catch (const std::exception& e) {
        Logger().error(e);
        Definition.Close();
    }
    return true;
}

bool TExtraFieldDeleteUI::CheckInput() {
    const int field = Input.IndexOf(NameField);
    if (!Definition.Exists) {
        Input.SetError(field, "There is no such extra field to delete");
        return false;
    }
    if (Input.Value(field) == Definition.Name) return true;
    Input.SetError(field, "You can only confirm to delete field " + Definition.Name);
    return false;
}

bool TExtraFieldDeleteUI::Execute() {
    // Whatever happens, showing the screen again shows the form, never a second deletion.
    Valid = false;
    // Copied before the deletion, so the messages below do not depend on what Definition holds
    // afterwards.
    const std::string name = Definition.Name;
    const std::string object = Definition.Object;
    TDeleting deleting(Host().App());
    int removed = 0;
    int without = 0;
    try {
        TTransaction transaction;
        bool cleared = false;
        try {
            cleared = RemoveFromAllRecords(Definition, removed, without);
        } catch (const std::exception& e) {
            Logger().error(e);
        }
        // A false result and an exception end here alike. Returning leaves the transaction without
        // its Commit.
        if (!cleared) {
            WriteErrorPage(1, "Cannot delete extra field data", Document);
            return false;
        }
        // Throwing sends a plain false result down the same path as a database error, past the
        // Commit.
        if (!Definition.Delete()) throw EDatabaseException("The definition was not deleted");
        transaction.Commit();
    } catch (const std::exception& e) {
        Logger().error(e);
        WriteErrorPage(1, "Cannot delete extra field \"" + name + "\"", Document);
        return false;
    }
    // Reached only after the Commit, so a failed deletion does not announce a change.
    MarkDefinitionsChanged();
    MessagePage(
        Document,
        HTMLEscape("Removed field \"" + name + "\" from " + std::to_string(removed) + " " + object +
                   " record(s) and left " + std::to_string(without) + " unchanged."),
        object == ToyObject ? "toy.png" : "member.png");
    return true;
}

}  // namespace playdex
