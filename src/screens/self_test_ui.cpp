/*
 * Provides a test bench screen whose buttons each exercise one service of the program, such as
 * questions, progress, dialogs, messages, downloads and failures. ProcessForm runs the action of
 * the button, leaves its outcome in result_ and calls GenerateDocument, which shows that text and
 * counts how often the page was built. TSelfTestDialog is the dialog opened by one of the buttons.
 * TSelfTestRecordUI is a second screen that just shows the code and data it was opened with, and
 * RegisterSelfTestScreens makes both known to the factory.
 */
#include "screens/self_test_ui.h"

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "base/status.h"
#include "domain/member_number.h"
#include "domain/toy_number.h"
#include "html/html_text.h"
#include "screens/base_screens.h"
#include "screens/find_dialogs.h"
#include "ui/screen_factory.h"
#include "ui/screen_pages.h"
#include "web/modal_loop.h"

namespace playdex {

namespace {

// A dialog with two pages: a name to type, and a page of its own reached by a link.
class TSelfTestDialog : public TModalDialog {
  public:
    std::string Title() const override { return "Test dialog"; }
    // Builds the page afresh from second_ and name, so Click and Submit only have to change those.
    // Text typed but not submitted is not in name and does not come back after a visit to the
    // second page.
    std::string Page() override {
        THTMLDocument page;
        page.StartDoc();
        page.AddHead(Title());
        page.StartBody();
        if (second_) {
            page.AddParagraph("This is the second page of the dialog.");
            page.AddLink("first", "Back to the first page");
        } else {
            page.StartForm();
            page.Append("Name: ");
            page.AddTextEntry("Name", HTMLEscape(name), 20);
            page.AddButton("OK");
            page.AddButton("Cancel");
            page.EndForm();
            page.AddLink("second", "Second page");
        }
        page.EndBody();
        page.EndDoc();
        return page.GetText();
    }
    // Any link other than "second" leads to the first page.
    void Click(const std::string& href) override { second_ = href == "second"; }
    void Submit(const std::string& button, const TFormFields& fields) override {
        // The name is taken whatever the button, Cancel included. A button other than OK and
        // Cancel leaves ModalResult as it was.
        name = fields.Value("Name");
        if (button == "OK") ModalResult = TModalResult::Ok;
        if (button == "Cancel") ModalResult = TModalResult::Cancel;
    }
    std::string name;

  private:
    bool second_ = false;
};

}  // namespace

bool TSelfTestUI::Init(std::uint8_t) {
    StatusText = "Test bench";
    return true;
}

void TSelfTestUI::GenerateDocument() {
    ++generated_;
    Document.Clear();
    Document.StartDoc();
    Document.AddHead("Test bench");
    Document.StartBody();
    Document.Append(AppHeader(""));
    Document.AddHeading("Test bench", 1);
    Document.AddParagraph("Generated " + std::to_string(generated_) + " time(s).");
    // Left out until a button has produced a result. The text is escaped here, so ProcessForm can
    // store what the user typed as it is.
    if (!result_.empty())
        Document.AddParagraph("<span id=\"result\">" + HTMLEscape(result_) + "</span>");
    Document.StartForm();
    Document.Append("Name: ");
    Document.AddTextEntry("Name", "", 20);
    for (const char* button : {"Echo", "Ask", "Long", "Dialog", "Message", "Download", "Throw",
                               "Crash", "Find toy...", "Find toys...", "Find member..."})
        Document.AddButton(button);
    Document.EndForm();
    // Covers several kinds of link: plain screen names, an outside web address and a screen name
    // with a sort parameter.
    Document.AddParagraph(
        "<a href=\"toys\">List toys</a> <a href=\"home\">Home</a> "
        "<a href=\"http://www.example.org/\">A web page</a> "
        "<a href=\"reservation?sort=member\">Reservations</a>");
    Document.EndBody();
    Document.EndDoc();
}

// Known buttons fall through to the GenerateDocument call at the end. An unknown one goes to the
// base class and returns, so the page is not rebuilt over what the base class did.
void TSelfTestUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    TApp& app = Host().App();
    if (button == "Echo") {
        result_ = "You typed " + pairs.Value("Name");
    } else if (button == "Ask") {
        result_ =
            std::string("The answer was ") + (app.AskUser("Do you want to go on?") ? "Yes" : "No");
    } else if (button == "Long") {
        // The wait page goes up before the work starts, because the loop below holds this thread
        // for 20 steps of 150 ms, about 3 seconds.
        ShowWaitPage(Host());
        // Lives until the end of this branch, so it is gone before the page is built again.
        TBusyCursor busy(app);
        app.StartProgress(0, 20);
        for (int step = 1; step <= 20; ++step) {
            app.SetHelp("Working on step " + std::to_string(step) + " of 20");
            app.StepProgress(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        result_ = "The long task has finished";
    } else if (button == "Dialog") {
        TSelfTestDialog dialog;
        // The dialog is a local object that outlives the call, so the submitted name can still be
        // read from it afterwards.
        TModalResult result = Host().ShowModal(dialog);
        result_ = result == TModalResult::Ok ? "The dialog said OK to " + dialog.name
                                             : std::string("The dialog was cancelled");
    } else if (button == "Find toy...") {
        // The name field holds the number to start from.
        TToyNumber number;
        number.SetUserText(pairs.Value("Name"));
        // number goes in as the starting point and comes back as the choice; it is read only when
        // FindToy returns true.
        result_ = FindToy(Host(), number) ? "The toy chosen was " + number.UserText()
                                          : std::string("No toy was chosen");
    } else if (button == "Find toys...") {
        std::string chosen;
        // The separator is put before each number but the first, so "A" and "B" give "A, B" with
        // no comma left over at the end.
        for (const auto& number : FindToys(Host())) chosen += (chosen.empty() ? "" : ", ") + number;
        result_ = chosen.empty() ? "No toys were chosen" : "The toys chosen were " + chosen;
    } else if (button == "Find member...") {
        TMemNumber number;
        number.SetText(pairs.Value("Name"));
        result_ = FindMember(Host(), number) ? "The member chosen was " + number.Text()
                                             : std::string("No member was chosen");
    } else if (button == "Message") {
        Host().ShowErrorMessage(1, "A minor problem, shown for testing");
        result_ = "The message was shown";
    } else if (button == "Throw") {
        // Leaves at once, so result_ keeps its old text and the page is not rebuilt here.
        throw std::runtime_error("A problem thrown by the test bench");
    } else if (button == "Crash") {
        // Nothing catches a signal: the crash reporter must still leave a report.
        std::raise(SIGSEGV);
    } else if (button == "Download") {
        // Document is rebuilt only after this call, so at this moment it still holds the page as
        // it was before the button was pressed.
        saveToFile("Test bench.html", false);
        result_ = "The page was offered for download";
    } else {
        TUI::ProcessForm(button, pairs);
        return;
    }
    GenerateDocument();
}

bool TSelfTestRecordUI::InitFor(std::uint8_t code, const std::string& data) {
    // to_string widens the 8-bit code to a number, so code 65 is shown as 65 and not as the letter
    // A.
    record_ = "Record screen " + std::to_string(code) + " for " + data;
    StatusText = record_;
    return true;
}

void TSelfTestRecordUI::GenerateDocument() {
    Document.Clear();
    Document.StartDoc();
    Document.AddHead("Record");
    Document.StartBody();
    Document.AddParagraph("<span id=\"record\">" + HTMLEscape(record_) + "</span>");
    Document.EndBody();
    Document.EndDoc();
}

// Each entry gives the factory a function, so a screen is made only when that function is called,
// and every call makes a new one. The record screen is registered under ViewChild, so opening that
// code through this factory shows what was passed to it.
void RegisterSelfTestScreens(TScreenFactory& factory) {
    factory.Register(ScreenCode::SelfTest, "TSelfTestUI",
                     [] { return std::make_unique<TSelfTestUI>(); });
    factory.Register(ScreenCode::ViewChild, "TSelfTestRecordUI",
                     [] { return std::make_unique<TSelfTestRecordUI>(); });
}

}  // namespace playdex
