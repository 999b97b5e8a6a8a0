/*
 * Turns a posted form into either an action or the input page again.
 */
#include "ui/input_screens.h"

#include "ui/error_pages.h"

namespace playdex {

bool TUIInput::Execute() {
    WriteErrorPage(1, "There is no processing assigned to form of type \"" + ClassName() + "\"",
                   Document);
    return false;
}

void TUIInput::ProcessForm(const std::string& button, const TFormFields& pairs) {
    if (button != "Ok") {
        TUI::ProcessForm(button, pairs);
        return;
    }
    // Validate needs the fields just read, and GenerateDocument then branches on Valid, so these
    // three calls must stay in this order.
    Input.GetInputFrom(pairs);
    Validate();
    GenerateDocument();
}

void TUIInput::GenerateDocument() {
    if (Valid)
        Execute();
    else
        ShowInputPage();
}

std::string TUIForm::FormValue(const std::string& name, const TFormFields& pairs) {
    return pairs.Has(name) ? pairs.Value(name) : std::string();
}

}  // namespace playdex
