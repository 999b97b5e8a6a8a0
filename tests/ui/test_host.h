/*
 * Keeps what screens ask of their window in public lists and a counter, so that a test can read
 * them afterwards without a real window. Where a user would have to answer, the reply is fixed or
 * prepared: a modal dialog is cancelled, and a file dialog yields the file set beforehand. The
 * host owns the app and the navigation, and the navigation refers back to the host.
 */
#pragma once
// A window for screens under test: it records what the screens ask of it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/logging.h"
#include "base/status.h"
#include "support/log_capture.h"
#include "ui/navigation.h"
#include "ui/screen_factory.h"
#include "web/modal_loop.h"

namespace playdex::testing {

class TTestHost : public TScreenHost {
  public:
    // The navigation receives the host while it is still being built: the lists declared after it
    // do not exist yet, so its constructor must not call back into them.
    explicit TTestHost(const TScreenFactory& factory) : navigation(factory, *this) {}
    TNavigation& Navigation() override { return navigation; }
    TApp& App() override { return app; }
    void ShowGenerator(const std::string& html) override { shown.push_back(html); }
    void PrintDocument(bool) override { ++printed; }
    void OfferDownload(const std::string& fileName, std::string content,
                       const std::string&) override {
        downloads.emplace_back(fileName, std::move(content));
    }
    void ShowErrorMessage(int level, const std::string& cause) override {
        // Level and cause share one string: level 2 with cause "x" is kept as "2:x".
        messages.push_back(std::to_string(level) + ":" + cause);
    }
    TModalResult ShowModal(TModalDialog&) override { return TModalResult::Cancel; }
    // Hands over a copy of `fileToChoose` (the dialog takes its file away), or cancels.
    std::optional<TChosenFile> ChooseFile(const std::string& title,
                                          const std::string& accept) override {
        // Noted before the choice is made, so a cancelled dialog is recorded as well.
        fileDialogs.push_back(title + "|" + accept);
        if (fileToChoose.empty()) return std::nullopt;
        std::filesystem::path copy = fileToChoose;
        // For "a.png" the copy is "a.png.chosen" beside it, while the screen is still told the
        // name "a.png". Overwriting lets a test choose the same file twice.
        copy += ".chosen";
        std::filesystem::copy_file(fileToChoose, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return TChosenFile(copy, fileToChoose.filename().string());
    }
    const std::string& CurrentBranch() const override { return branch; }
    void SetCurrentBranch(const std::string& value) override { branch = value; }

    TApp app;
    TNavigation navigation;
    std::vector<std::string> shown, messages, fileDialogs;
    std::filesystem::path fileToChoose;
    std::vector<std::pair<std::string, std::string>> downloads;
    int printed = 0;
    std::string branch;
};

// Collects the messages logged while it lives.
}  // namespace playdex::testing
