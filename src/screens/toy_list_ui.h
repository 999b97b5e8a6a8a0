#pragma once
// The toy list (ScreenCode::ToyList): the category, the branch, which toys and the form of the
// list are asked for, then the list shows. Opened with a category code (a "toys://" link of the
// category list) it shows every toy of that category at once.
#include <string>

#include "screens/toy_list.h"
#include "ui/list_screens.h"

namespace playdex {

class TToyListUI : public TUIUserList {
  public:
    static constexpr const char* ActiveOnly = "Active only";
    static constexpr const char* WrittenOffOnly = "Written Off only";
    static constexpr const char* AllToys = "All";
    static constexpr const char* PrintField = "Print";
    static constexpr const char* ListChoice = "List";
    static constexpr const char* RecordsChoice = "Records";

    TToyListUI();

    // The fields, once the window's current branch is known, with their remembered values.
    void DefaultDocument() override;
    // The category's list at once, for a link that names one.
    bool InitFor(std::uint8_t code, const std::string& data) override;
    bool CheckInput() override;

    TListToy& Toys() { return static_cast<TListToy&>(*List); }

    // The name of the field that chooses which toys.
    static std::string StatusField();
};

}  // namespace playdex
