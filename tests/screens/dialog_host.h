/*
 * Stands in for the screen host so that code which opens a modal dialog runs straight through in a
 * test. ShowModal calls the handler on the spot and then reads the result the dialog was left
 * with.
 */
#pragma once
// A window whose dialogs are answered by the test: `answer` acts on the dialog shown, as the
// person would, and the message boxes are recorded.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/status.h"
#include "ui/screen.h"
#include "web/modal_loop.h"

namespace playdex::testing {

class TDialogHost : public TScreenHost {
  public:
    // The lambda holds this, so the host must stay at its address for as long as app can show
    // messages.
    TDialogHost() {
        app.OnShowMessage = [this](TMessageKind kind, const std::string& text) {
            messages.emplace_back(kind, text);
        };
    }
    TNavigation& Navigation() override { throw std::logic_error("no navigation here"); }
    TApp& App() override { return app; }
    void ShowGenerator(const std::string&) override {}
    void PrintDocument(bool) override {}
    void OfferDownload(const std::string&, std::string, const std::string&) override {}
    void ShowErrorMessage(int, const std::string&) override {}
    TModalResult ShowModal(TModalDialog& dialog) override {
        ++shown;
        if (answer) answer(dialog);
        // A dialog that is still undecided counts as cancelled, so a test without an answer ends
        // instead of waiting.
        return dialog.ModalResult == TModalResult::None ? TModalResult::Cancel : dialog.ModalResult;
    }
    std::optional<TChosenFile> ChooseFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    const std::string& CurrentBranch() const override { return branch; }
    void SetCurrentBranch(const std::string& value) override { branch = value; }

    TApp app;
    std::function<void(TModalDialog&)> answer;
    std::vector<std::pair<TMessageKind, std::string>> messages;
    int shown = 0;
    std::string branch;
};

}  // namespace playdex::testing
