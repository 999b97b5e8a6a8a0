/*
 * Runs the search dialogs as modal windows and turns their outcome into plain results. FindToy and
 * FindMember start from the number passed in and write the choice back to it, while FindToys
 * returns a list.
 */
#include "screens/find_dialogs.h"

#include "screens/find_member_dialog.h"
#include "screens/find_toy_dialog.h"
#include "ui/screen.h"

namespace playdex {

bool FindToy(TScreenHost& host, TToyNumber& number) {
    TfrmFindToy dialog(host.App(), false, number.Valid() ? number.UserText() : std::string());
    if (host.ShowModal(dialog) != TModalResult::Ok || dialog.Chosen().empty()) {
        // Cancelling wipes the number passed in, so a caller who wants to keep it needs a copy.
        number.Clear();
        return false;
    }
    number = dialog.ChosenNumber();
    return number.Valid();
}

std::vector<std::string> FindToys(TScreenHost& host) {
    TfrmFindToy dialog(host.App(), true);
    if (host.ShowModal(dialog) != TModalResult::Ok) return {};
    return dialog.Chosen();
}

bool FindMember(TScreenHost& host, TMemNumber& number) {
    TfrmFindMember dialog(host.App(), number.Valid() ? number.Text() : std::string());
    // Zero or less counts as no choice, even after Ok.
    if (host.ShowModal(dialog) != TModalResult::Ok || dialog.Chosen() <= 0) {
        number.SetNumber(0);
        return false;
    }
    number.SetNumber(dialog.Chosen());
    return true;
}

}  // namespace playdex
