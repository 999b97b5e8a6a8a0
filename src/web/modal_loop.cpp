/*
 * Turns a question, a dialog or a file choice into a blocking call on the calling thread. Each
 * public call takes a fresh id, pushes a "modal" message to the shell and enters Run, which feeds
 * queued events to that call's handler until its end condition holds. A "modalclose" with the same
 * id follows, whether or not an answer came. Calls may nest, since a handler running inside Run
 * can open a modal of its own. Ids start at 1, so the 0 read from an event without an id matches
 * no modal.
 */
#include "web/modal_loop.h"

#include "base/logging.h"
#include "web/push_channel.h"

namespace playdex {

using nlohmann::json;

TModalLoop::TModalLoop(TEventQueue& events, TPushChannel& push) : events_(events), push_(push) {}

// Checks `done` before anything else, so an answer already taken counts even if a stop was
// requested meanwhile. `handle` returns true when it has dealt with an event and answered it;
// false passes the event on to PassiveEvents and then to the refusal below.
bool TModalLoop::Run(int id, const std::function<bool(TEvent&)>& handle,
                     const std::function<bool()>& done) {
    ++depth_;
    // Lowers the depth on every way out, exceptions included. A question opened from a dialog's
    // handler makes it 2, and Open() stays true until the outer modal has left too.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    while (!done()) {
        if (stopping_ || events_.Closed()) return false;
        // This time is zero while a stream is open, so a person with the page open may take as
        // long as they like. With the default of 60 seconds, only a full minute without any stream
        // gives up.
        if (push_.TimeWithoutListener() >= AbandonAfter) {
            Logger().warn("Nobody answered the question in the browser; taking the default answer");
            return false;
        }
        // The short timeout brings the loop back to the stop and abandon checks even when no event
        // arrives.
        auto event = events_.Wait(std::chrono::milliseconds(250));
        if (!event) continue;
        const json& body = event->body;
        std::string type = body.value("type", "");
        if (type == "stop") {
            // Setting stopping_ also ends the outer modals: each sees it at the top of its loop,
            // before it could take the event that was put back.
            events_.PutBack(event);  // the main loop stops once the modal has ended
            stopping_ = true;
            return false;
        }
        // Whatever an event holds, it gets an answer and the modal stays open and answerable.
        try {
            if (handle(*event)) continue;
            if (PassiveEvents) PassiveEvents(*event);
        } catch (const std::exception& e) {
            Logger().error(e);
            event->Answer(Refusal(500, e.what()));
        }
        if (!event->Answered())
            event->Answer(Refusal(409, "Please answer the question in the window first"));
    }
    return true;
}

// The first answer that carries this id and names one of `buttons` ends the call. Labels must not
// be empty, because an empty `answer` means that none has come yet.
std::string TModalLoop::Ask(const std::string& kind, const std::string& level,
                            const std::string& title, const std::string& text,
                            const std::vector<std::string>& buttons, const std::string& otherwise) {
    int id = nextId_++;
    push_.Push({{"type", "modal"},
                {"id", id},
                {"kind", kind},
                {"level", level},
                {"title", title},
                {"text", text},
                {"buttons", buttons},
                {"src", ""}});
    std::string answer;
    auto handle = [&](TEvent& event) {
        const json& body = event.body;
        if (body.value("type", "") != "answer" || body.value("id", 0) != id) return false;
        std::string button = body.value("button", "");
        if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) {
            // A wrong button is refused but counts as handled, so the question stays open for
            // another try.
            event.Answer(Refusal(400, "That is not one of the buttons"));
            return true;
        }
        answer = button;
        event.Answer({});
        return true;
    };
    bool answered = Run(id, handle, [&] { return !answer.empty(); });
    push_.Push({{"type", "modalclose"}, {"id", id}});
    return answered ? answer : otherwise;
}

TModalResult TModalLoop::ShowModal(TModalDialog& dialog) {
    int id = nextId_++;
    // Stores the page before announcing it, so the browser finds it when it follows `src`. The
    // version in the address changes with the stored page, which makes each rendering a new
    // address. dialog.Page() runs with dialogMutex_ held and must not open another dialog, which
    // would take the same mutex.
    auto show = [&] {
        int version;
        {
            std::lock_guard lock(dialogMutex_);
            dialogId_ = id;
            version = dialogPage_.Store(WithBridge(dialog.Page(), ""));
        }
        push_.Push({{"type", "modal"},
                    {"id", id},
                    {"kind", "dialog"},
                    {"level", "information"},
                    {"title", dialog.Title()},
                    {"text", ""},
                    {"buttons", json::array()},
                    {"src", "/dialog?id=" + std::to_string(id) + "&v=" + std::to_string(version)}});
    };
    // Clears the result of an earlier showing; otherwise a reused dialog would close before
    // handling any event.
    dialog.ModalResult = TModalResult::None;
    show();
    auto handle = [&](TEvent& event) {
        const json& body = event.body;
        if (body.value("dialog", 0) != id) return false;
        std::string type = body.value("type", "");
        try {
            if (type == "click") {
                dialog.Click(body.value("href", ""));
            } else if (type == "form") {
                TFormFields fields;
                for (const auto& pair : body.value("fields", json::array()))
                    fields.Add(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
                dialog.Submit(fields.Value("button"), fields);
            } else {
                return false;
            }
        } catch (const std::exception& e) {
            Logger().error(e);
            event.Answer(Refusal(500, e.what()));
            return true;
        }
        // Still None means the dialog stays open, so its page is rendered again with whatever the
        // event changed. This also puts its id and page back after another dialog, opened by the
        // handler, has replaced them.
        if (dialog.ModalResult == TModalResult::None) show();
        event.Answer({});
        return true;
    };
    bool closed = Run(id, handle, [&] { return dialog.ModalResult != TModalResult::None; });
    {
        // From here on DialogPage refuses this id, so a late request cannot fetch the page of a
        // closed dialog.
        std::lock_guard lock(dialogMutex_);
        dialogId_ = 0;
    }
    push_.Push({{"type", "modalclose"}, {"id", id}});
    return closed ? dialog.ModalResult : TModalResult::Cancel;
}

std::optional<TChosenFile> TModalLoop::ChooseFile(const std::string& title,
                                                  const std::string& accept) {
    int id = nextId_++;
    push_.Push({{"type", "modal"},
                {"id", id},
                {"kind", "openfile"},
                {"level", "information"},
                {"title", title},
                {"text", ""},
                {"buttons", json::array({"Cancel"})},
                {"accept", accept},
                {"src", ""}});
    std::optional<TChosenFile> chosen;
    bool cancelled = false;
    auto handle = [&](TEvent& event) {
        const json& body = event.body;
        const std::string type = body.value("type", "");
        if (body.value("id", 0) != id) return false;
        if (type == "chosenfile" && !chosen) {
            chosen.emplace(body.value("path", ""), body.value("name", ""));
        } else if (type == "answer" && body.value("button", "") == "Cancel") {
            cancelled = true;
        } else {
            return false;
        }
        event.Answer({});
        return true;
    };
    // The result of Run is not needed: `chosen` is empty after a cancel, a stop or an abandoned
    // wait alike.
    Run(id, handle, [&] { return chosen || cancelled; });
    push_.Push({{"type", "modalclose"}, {"id", id}});
    return chosen;
}

bool TModalLoop::DialogPage(int id, std::string& html) const {
    std::lock_guard lock(dialogMutex_);
    // dialogId_ is 0 while no dialog is open, so an id of 0 has to be refused before the
    // comparison. `html` is left untouched on failure.
    if (id == 0 || id != dialogId_) return false;
    html = dialogPage_.Text();
    return true;
}

}  // namespace playdex
