#pragma once
// The main window: routes the browser's events to the current screen or the page framework,
// carries out the tool bar and menu commands, and keeps what the status bar shows. One main
// window is one session: all window state lives here, none in globals.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/form_helper.h"
#include "app/menus.h"
#include "base/date_time.h"
#include "base/status.h"
#include "ui/navigation.h"
#include "ui/screen.h"
#include "web/event_queue.h"

namespace playdex {

class TModalLoop;
class TPushChannel;
class TScreenFactory;
class TViewer;
class TDownloads;

// The heap in use over the life of the program: the value at start and a ring of the latest
// samples, in whole kilobytes.
class TMemoryHistory {
  public:
    static constexpr std::size_t Capacity = 255;
    TMemoryHistory();
    void Sample();
    // The start value, then the samples from the oldest to the newest.
    std::vector<long> InTimeOrder() const;
    // When the history began: the program's start.
    TDateTime Started() const { return started_; }

  private:
    TDateTime started_;
    long start_;
    std::vector<long> ring_;
    std::size_t next_ = 0;
};

class TfrmPlaydex : public TScreenHost {
  public:
    TfrmPlaydex(const TScreenFactory& factory, TViewer& viewer, TPushChannel& push,
                TModalLoop& modal, TDownloads& downloads);
    ~TfrmPlaydex() override;

    // One event from the browser, answered when it is done.
    void HandleEvent(TEvent& event);
    // Events that may run while a modal question waits (pictures, the viewer's width).
    void HandlePassiveEvent(TEvent& event);

    // Start-up: the window is shown (caption, fonts, tool bar), then the first page.
    void FormShow();
    void ShowFirstPage();
    void ApplyVocabulary();
    // The shell connected: the first time, the start-up is over.
    void FormActivate() { formHelper_.NoteActivation(); }
    void UpdateTitle();
    void ShowOutsideLinks();
    // The settings changed: title, page font and size, link underlining follow.
    void AppConfigChange();

    void ShowCurrentScreen();
    void ShowFrameworkPage(const std::string& name);
    void SetStatusText(const std::string& text);
    void ShowErrorReport(const std::exception& e);
    void ClearImageCache();
    // Closes and reopens the database; false (with an error report shown) when it failed.
    bool Pause();
    // Opens a web or mail address in a new browser tab.
    void OpenDocument(const std::string& address);
    // Makes the hidden test bench reachable from the Tools menu.
    void EnableSelfTest();
    // Shows the viewer menu's hidden "Show XHTML", for a program started to look into pages.
    void EnableShowXHTML();

    // TScreenHost
    TNavigation& Navigation() override { return navigation_; }
    TApp& App() override { return app_; }
    void ShowGenerator(const std::string& html) override;
    void PrintDocument(bool allPages) override;
    void OfferDownload(const std::string& fileName, std::string content,
                       const std::string& contentType) override;
    void ShowErrorMessage(int level, const std::string& cause) override;
    TModalResult ShowModal(TModalDialog& dialog) override;
    std::optional<TChosenFile> ChooseFile(const std::string& title,
                                          const std::string& accept) override;
    const std::string& CurrentBranch() const override { return currentBranch_; }
    void SetCurrentBranch(const std::string& branch) override { currentBranch_ = branch; }
    bool AskUser(const std::string& text);
    void ShowMessage(TMessageKind kind, const std::string& text);

    // For the window's tests and the shell.
    const std::array<std::string, 4>& Panels() const { return panels_; }
    bool BackEnabled() const { return backEnabled_; }
    TViewer& Viewer() { return viewer_; }
    TModalLoop& Modal() { return modal_; }
    const std::vector<TToolButton>& Toolbar() const { return toolbar_; }

  private:
    void BrowserHotSpotClick(const std::string& link);
    void BrowserFormSubmit(const std::string& action, const std::string& target,
                           const std::string& method, const TFormFields& pairs);
    void BrowserImageRequest(TEvent& event, const std::string& source);
    void FormHelperIntitalActivation();
    void FormHelperFilesDropped(const std::vector<TDroppedFile>& files);
    void HandleDrop(const nlohmann::json& uploads);
    void FormKeyUp(int key, bool ctrl);
    // The current screen makes its page again (F5).
    void RefreshDocument();
    void BrowserKeyUp(int key);
    // `copyOutcome`: what the shell's copy to the clipboard gave, for the copy items.
    void MenuCommand(const std::string& id, bool alt, bool ctrl,
                     const std::string& copyOutcome = "");
    // `copyOutcome`: how the shell's copy went, for the viewer menu's copy items.
    void RunMenuItem(const TMenuItem& item, const std::string& copyOutcome = "");
    void Back(bool altOrCtrl);
    // The browser's own Back and Forward buttons: one step through the screens (-1 or 1).
    void BrowserHistoryStep(int step);
    // Where the navigation stands, as the shell keeps the browser's history in step with it.
    nlohmann::json NavigationReport() const;
    void PublishNavigation();
    void GoToScreenAndShow(std::uint8_t code, const std::string& data, bool push, bool always);
    void OpenHelpPage(const std::string& itemId, const std::string& file);
    void ExploreFolder(const std::string& path);
    void SetPanel(int index, const std::string& text);
    // The modal loop, with the status pushed first.
    TModalLoop& ModalShown();
    void SetBack(bool enabled);
    void SetItemEnabled(const std::string& id, bool enabled);
    void LogActiveScreen();
    void PublishToolbar();
    // A menu item as the shell's state gives it, for the tool bar's menus and the viewer's.
    static nlohmann::json ItemState(const TMenuItem& item);
    TMenuItem* FindItem(const std::string& id);

    // The viewer's pop-up menu and the commands on the page shown (document_commands.cpp).
    void PublishViewerMenu();
    void CopyFromViewer(bool all, const std::string& outcome);
    void ChooseFont();
    void SaveDocument(bool withPictures);
    void ExportDocumentTable();
    void ShowXHTML();

    TViewer& viewer_;
    TPushChannel& push_;
    TModalLoop& modal_;
    TDownloads& downloads_;
    TApp app_;
    TNavigation navigation_;
    std::vector<TToolButton> toolbar_;
    std::vector<TMenuItem> viewerMenu_;
    std::array<std::string, 4> panels_;
    bool backEnabled_ = false;
    std::uint64_t publishedSerial_ = 0;
    std::string currentBranch_;
    TMemoryHistory memory_;
    TFormHelper formHelper_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    // When a running task's percentage was last passed on to the shell.
    std::chrono::steady_clock::time_point percentPassed_;
};

}  // namespace playdex
