#pragma once
// Modal questions, message boxes and dialogs. Like a desktop toolkit, the UI thread runs a nested
// event loop until the person answers: the question or dialog page goes to the shell's modal
// layer, its events are handled here, and the call returns the answer. A browser that has gone
// away answers No or Cancel after a while.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "html/form_fields.h"
#include "web/chosen_file.h"
#include "web/event_queue.h"
#include "web/viewer.h"

namespace playdex {

class TPushChannel;

// The result of a modal dialog, as a desktop dialog returns it.
enum class TModalResult { None, Ok, Cancel };

// A dialog shown in the modal layer with a page of its own.
class TModalDialog {
  public:
    virtual ~TModalDialog() = default;
    virtual std::string Title() const = 0;
    // The dialog's page as it stands now.
    virtual std::string Page() = 0;
    virtual void Click(const std::string& href) {}
    virtual void Submit(const std::string& button, const TFormFields& fields) {}

    // Setting a result other than None closes the dialog.
    TModalResult ModalResult = TModalResult::None;
};

class TModalLoop {
  public:
    using EventHandler = std::function<void(TEvent&)>;

    TModalLoop(TEventQueue& events, TPushChannel& push);

    // Asks a question with the given buttons; the button pressed, or `otherwise` when the
    // browser went away or the program is stopping.
    std::string Ask(const std::string& kind, const std::string& level, const std::string& title,
                    const std::string& text, const std::vector<std::string>& buttons,
                    const std::string& otherwise);
    // Shows a dialog until it sets its result; Cancel when the browser went away.
    TModalResult ShowModal(TModalDialog& dialog);
    // The open-file dialog, offering files of the types `accept` lists (".jpg,.jpeg"): the file
    // the browser sent, or nothing when the person cancelled or went away.
    std::optional<TChosenFile> ChooseFile(const std::string& title, const std::string& accept);

    // The page of the dialog with that id, while it is open.
    bool DialogPage(int id, std::string& html) const;

    // Handles events that may arrive while a modal waits but do not touch the window (pictures,
    // the viewer's width); every other event is refused until the modal ends.
    EventHandler PassiveEvents;
    // How long a modal waits for a browser that has gone away.
    std::chrono::seconds AbandonAfter{60};
    // Set when the program must stop: every modal ends at once with its fallback answer.
    void RequestStop() { stopping_ = true; }
    bool Stopping() const { return stopping_; }
    bool Open() const { return depth_ > 0; }

  private:
    // Runs events until `done` says the modal has ended; false when it was abandoned.
    bool Run(int id, const std::function<bool(TEvent&)>& handle, const std::function<bool()>& done);

    TEventQueue& events_;
    TPushChannel& push_;
    int nextId_ = 1;
    int depth_ = 0;
    std::atomic<bool> stopping_ = false;
    // The page of the open dialog, read by HTTP threads.
    mutable std::mutex dialogMutex_;
    int dialogId_ = 0;
    TDocumentStore dialogPage_;
};

}  // namespace playdex
