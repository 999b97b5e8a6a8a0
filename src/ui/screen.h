#pragma once
// Screen objects: every page the user sees in the main window is made by a TUI. A link in a page
// names a screen by a word; the word becomes a one-byte screen code that travels with its data as a
// TUIMessage through the navigation's one-slot queue.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/exceptions.h"
#include "framework/view_pushers.h"
#include "html/form_fields.h"
#include "html/html_builders.h"
#include "ui/screen_codes.h"
#include "web/chosen_file.h"

namespace playdex {

class TApp;
class THTMLViewer;
class TModalDialog;
enum class TModalResult;
class TNavigation;

struct TUIMessage {
    std::uint8_t Code = 0;
    std::string Data;
    // False: the screen replaces the whole screen stack instead of going on top of it.
    bool Push = true;
};

// What a screen may ask of the window it lives in.
class TScreenHost {
  public:
    virtual ~TScreenHost() = default;
    virtual TNavigation& Navigation() = 0;
    virtual TApp& App() = 0;
    // Shows a page at once without touching the current screen ("Please wait...").
    virtual void ShowGenerator(const std::string& html) = 0;
    virtual void PrintDocument(bool allPages) = 0;
    // Offers a file to the browser as a download under the proposed name.
    virtual void OfferDownload(const std::string& fileName, std::string content,
                               const std::string& contentType) = 0;
    // A message box of an error level (0 under development .. 3 fatal) with an OK button.
    virtual void ShowErrorMessage(int level, const std::string& cause) = 0;
    // Shows a dialog in the modal layer until it closes; its result.
    virtual TModalResult ShowModal(TModalDialog& dialog) = 0;
    // The open-file dialog for the file types `accept` lists (".jpg,.jpeg"): the chosen file, or
    // nothing when the person cancelled.
    virtual std::optional<TChosenFile> ChooseFile(const std::string& title,
                                                  const std::string& accept) = 0;
    virtual const std::string& CurrentBranch() const = 0;
    virtual void SetCurrentBranch(const std::string& branch) = 0;
};

class EGenerateDocumentException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EGenerateDocumentException"; }
};

class TUI : public TPageReceiver {
  public:
    TUI();
    virtual ~TUI();
    TUI(const TUI&) = delete;
    TUI& operator=(const TUI&) = delete;

    virtual std::uint8_t ClickAction(const std::string& word);
    virtual void Clear();
    // Called once when the screen has been made, before Init.
    virtual void DefaultDocument() {}
    virtual void GenerateDocument();
    // Called when the person comes back to the screen; a screen whose page shows data that may
    // have changed meanwhile makes it afresh. The base keeps the page as it was.
    virtual void Refresh() {}
    virtual bool Init(std::uint8_t code);
    virtual bool InitFor(std::uint8_t code, const std::string& data);
    virtual bool KeyPress(int key);
    virtual void ProcessForm(const std::string& button, const TFormFields& pairs);
    virtual void UserInput() {}
    virtual void saveToFile(const std::string& fileName, bool withPictures);

    bool Click(const std::string& link);
    void LoadDocument(THTMLViewer& viewer);
    void PrepareForPrint();
    void pushXHTML(const std::string& text) override;
    std::string DocumentText() const { return Document.GetText(); }
    std::string DocumentTitle() const;
    // The class name, as log lines and messages name the screen.
    std::string ClassName() const;

    void AttachTo(TScreenHost& host) { host_ = &host; }
    TScreenHost& Host() const;

    THTMLDocument Document;
    std::string StatusText;
    bool Portrait = true;
    bool PrintHeader = true;
    bool PrintFooterDate = true;

  private:
    TScreenHost* host_ = nullptr;
};

// Splits a link word://data; a link without "://" is all word.
void SplitLink(const std::string& link, std::string& word, std::string& data);

// The base word table of ClickAction: link words and their screen codes.
const std::map<std::string, std::uint8_t>& BaseScreenWords();
// The code of a word of that table; 0 for a word it does not list.
std::uint8_t BaseScreenCodeOf(const std::string& word);

std::string GetDocumentTitle(const TUI& screen);

}  // namespace playdex
