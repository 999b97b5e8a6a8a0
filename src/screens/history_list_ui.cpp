/*
 * Opens the history list for a member or a toy, either from a number handed in (InitFor) or by
 * asking with the find dialog (Init). The list starts as today's loans and is switched only once a
 * valid number is known.
 */
#include "screens/history_list_ui.h"

#include "base/text.h"
#include "domain/member_number.h"
#include "domain/toy_number.h"
#include "screens/find_dialogs.h"

namespace playdex {

TUIHistoryList::TUIHistoryList() {
    // History() casts List to TListHistory without a check, so no other kind of list may be put
    // here.
    List = std::make_unique<TListHistory>();
    Portrait = false;
}

bool TUIHistoryList::Init(std::uint8_t code) {
    if (code == ScreenCode::MemberHistory) {
        TMemNumber number;
        if (FindMember(Host(), number) && number.Valid()) {
            History().ForMember(number.Number());
            Portrait = true;
        }
    } else if (code == ScreenCode::ToyHistory) {
        TToyNumber number;
        if (FindToy(Host(), number) && number.Valid()) {
            History().ForToy(number.StoredText());
            Portrait = true;
        }
    }
    // True after a cancel too: the screen then opens on today's loans, still in landscape.
    return true;
}

bool TUIHistoryList::InitFor(std::uint8_t code, const std::string& data) {
    bool valid = false;
    if (code == ScreenCode::ToyHistory) {
        TToyNumber number;
        number.SetUserText(Trim(data));
        // Text that does not read as a typed toy number gets a second try as the stored form,
        // untrimmed.
        if (!number.Valid()) number.SetStoredText(data);
        valid = number.Valid();
        if (valid) History().ForToy(number.StoredText());
    } else if (code == ScreenCode::MemberHistory) {
        TMemNumber number;
        number.SetText(Trim(data));
        valid = number.Valid();
        if (valid) History().ForMember(number.Number());
    } else {
        return Init(code);
    }
    Portrait = true;
    return valid;
}

}  // namespace playdex
