/*
 * Connects list and collation generators to screens: each GenerateDocument fills Document and
 * reports failure through StatusText. TUIList generates at once, while the other two first require
 * Valid and otherwise show the input page. A screen without its generator gets an error page
 * instead.
 */
#include "ui/list_screens.h"

#include "base/text.h"
#include "ui/error_pages.h"

namespace playdex {

namespace {

constexpr const char* ErrorStatus = "Error";

std::string NoGeneratorText(const std::string& className) {
    return "The object \"" + className + "\" has no list generator assigned";
}

}  // namespace

bool TUIList::GenerateList() {
    // Set on each run before generating, since the list falls back to WindowApp() for status and
    // progress when App is null.
    List->App = &Host().App();
    const bool generated = List->GenerateHTML(Document);
    // A failed list shows no count, least of all the one of the run before.
    StatusText = generated ? List->ItemsText() : ErrorStatus;
    return generated;
}

void TUIList::GenerateDocument() {
    Clear();
    if (List) {
        GenerateList();
        return;
    }
    WriteErrorPage(2,
                   "The object " + ClassName() +
                       " tried to generate a document but no list generator is assigned",
                   Document);
    StatusText = ErrorStatus;
}

void TUIUserList::ProcessForm(const std::string& button, const TFormFields& pairs) {
    ProcessListForm(button, pairs);
}

void TUIUserList::GenerateDocument() {
    // Tested before the generator, so a screen still waiting for input shows its form even when no
    // list is assigned.
    if (!Valid) {
        ShowInputPage();
        return;
    }
    if (List) {
        Clear();
        GenerateList();
        return;
    }
    WriteErrorPage(1, NoGeneratorText(ClassName()), Document);
    StatusText = ErrorStatus;
}

void TCollationListUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    ProcessListForm(button, pairs);
}

void TCollationListUI::GenerateDocument() {
    if (!Valid) {
        ShowInputPage();
        return;
    }
    if (!Collation) {
        WriteErrorPage(1, NoGeneratorText(ClassName()), Document);
        StatusText = ErrorStatus;
        return;
    }
    Collation->App = &Host().App();
    const bool generated = Collation->Generate();
    Clear();
    // The collation's HTML is shown whether or not Generate succeeded; a failure only changes the
    // status.
    Document.Append(Collation->HTML());
    if (!generated) StatusText = ErrorStatus;
}

}  // namespace playdex
