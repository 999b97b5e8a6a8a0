#pragma once
// The dialog "Locate your database": where the database is, on this computer or on a network
// drive. It shows the choice but changes nothing; only Cancel acts.
#include <string>

#include "web/modal_loop.h"

namespace playdex {

class TfrmLocateDatabase : public TModalDialog {
  public:
    std::string Title() const override { return "Locate your database"; }
    std::string Page() override;
    void Submit(const std::string& button, const TFormFields& fields) override;

    // What the dialog shows; the home folder comes from the program's folders.
    std::string databaseType = "Database on this PC, used only by you";
    std::string networkDrive;
};

}  // namespace playdex
