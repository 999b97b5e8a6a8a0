/*
 * Puts up the wait page, then lets the base class build the list.
 */
#include "screens/category_list_ui.h"

#include "ui/screen_pages.h"

namespace playdex {

void TListCategoryUI::GenerateDocument() {
    ShowWaitPage(Host());
    TUIList::GenerateDocument();
}

}  // namespace playdex
