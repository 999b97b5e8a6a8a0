/*
 * Turns a screen code into one of four list objects held in List, which the inherited screen code
 * works with. A clicked link's word comes back through ClickAction, which answers with the code of
 * the screen to open.
 */
#include "screens/stats_list_ui.h"

#include "screens/stats_lists.h"
#include "ui/screen_pages.h"

namespace playdex {

TStatsListUI::TStatsListUI() {
    // Gives List an object before Init runs; a code that Init refuses leaves the current one in
    // place.
    List = std::make_unique<TListPopularMember>();
}

bool TStatsListUI::Init(std::uint8_t code) {
    switch (code) {
        case ScreenCode::MostActiveMembers:
            List = std::make_unique<TListPopularMember>();
            return true;
        case ScreenCode::LeastActiveMembers:
            List = std::make_unique<TListUnpopularMembers>();
            return true;
        case ScreenCode::MostPopularToys:
            List = std::make_unique<TListPopularToys>();
            return true;
        case ScreenCode::LeastPopularToys:
            List = std::make_unique<TListLeastPopularToys>();
            return true;
        default:
            return false;
    }
}

std::uint8_t TStatsListUI::ClickAction(const std::string& word) {
    if (word == "historymember") return ScreenCode::MemberHistory;
    if (word == "historytoy") return ScreenCode::ToyHistory;
    return TUIList::ClickAction(word);
}

void TStatsListUI::GenerateDocument() {
    ShowWaitPage(Host());
    TUIList::GenerateDocument();
}

}  // namespace playdex
