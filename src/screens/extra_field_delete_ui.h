#pragma once
// Deleting an extra field definition (ScreenCode::DeleteExtraField, data: its Oid) together with
// its values in every toy or member, once its name has been typed exactly.
#include <string>

#include "domain/extra_field.h"
#include "ui/input_screens.h"

namespace playdex {

class TExtraFieldDeleteUI : public TUIInput {
  public:
    static constexpr const char* NameField = "Name of field to delete";

    TExtraFieldDeleteUI();

    bool InitFor(std::uint8_t code, const std::string& data) override;
    bool CheckInput() override;
    // Clears the field in every record of its kind and deletes the definition, all in one
    // transaction: when either part fails nothing changes and an error page says which.
    bool Execute() override;
    // A name typed to confirm a deletion is never offered again.
    void Remember() override {}

    TExtraField Definition;
};

}  // namespace playdex
