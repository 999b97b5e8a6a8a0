/*
 * Puts a test window in place of the program's window, over a database with two toy categories, so
 * that screens can be driven from code and their output read back. Open goes to a screen and
 * returns its page, Press submits a form to the current screen, and moves that a screen has queued
 * happen in FollowQueued. Questions and message boxes are collected in the host's lists. The row
 * helpers write loans, history and reservations straight into the tables, without going through a
 * screen.
 */
#pragma once
// A library with toy categories and a window whose dialogs and questions the test answers, for
// the toy page and the screens that write off, renumber and delete toys.
#include <functional>
#include <string>
#include <vector>

#include "app/screen_table.h"
#include "base/date_time.h"
#include "db/database.h"
#include "domain/categories.h"
#include "domain/member.h"
#include "domain/toy.h"
#include "domain/toy_test_support.h"
#include "html/form_fields.h"
#include "ui/navigation.h"
#include "ui/test_host.h"
#include "web/modal_loop.h"

namespace playdex::testing {

// The test window, with dialogs answered by `answer` and questions by `yes`.
class TToyScreensHost : public TTestHost {
  public:
    explicit TToyScreensHost(const TScreenFactory& factory) : TTestHost(factory) {
        // Both handlers hold the address of this host, so it has to stay where it was built; the
        // fixture creates it in place as a member.
        app.OnAskUser = [this](const std::string& text) {
            questions.push_back(text);
            return yes;
        };
        app.OnShowMessage = [this](TMessageKind, const std::string& text) {
            boxes.push_back(text);
        };
    }
    // Nothing is drawn: the callback may fill in the dialog and set its result. A result still at
    // None counts as Cancel, so without a callback a fresh dialog is cancelled.
    TModalResult ShowModal(TModalDialog& dialog) override {
        ++dialogs;
        if (answer) answer(dialog);
        return dialog.ModalResult == TModalResult::None ? TModalResult::Cancel
                                                        : dialog.ModalResult;
    }
    std::function<void(TModalDialog&)> answer;
    bool yes = true;
    std::vector<std::string> questions, boxes;
    int dialogs = 0;
};

class ToyScreensTest : public ToyDatabaseTest {
  protected:
    void SetUp() override {
        ToyDatabaseTest::SetUp();
        AddCategory("AB", "Activity boards");
        AddCategory("PZ", "Puzzles");
        LoadCategories();
        // WindowApp gives access to the program's window pointer itself. The old value is kept and
        // put back in TearDown, before the host is destroyed, so the pointer does not outlast it.
        saved_ = WindowApp();
        WindowApp() = &host.app;
    }
    void TearDown() override {
        WindowApp() = saved_;
        ToyDatabaseTest::TearDown();
    }

    static TToyNumber Number(const std::string& typed) {
        TToyNumber number;
        number.SetUserText(typed);
        return number;
    }
    // The toy as stored now; Exists is false when there is none.
    static TToy Stored(const std::string& typed) {
        TToy toy;
        toy.Open(Number(typed));
        return toy;
    }
    void AddMember(int number, const std::string& lastName) {
        TMember member;
        member.Number.SetNumber(number);
        member.LastName = lastName;
        ASSERT_TRUE(member.New());
    }
    void Lend(const std::string& typed, int member, TDateTime dueBack) {
        // The loan starts seven days ago whatever the due date. The three row helpers share one
        // counter, so their first row gets Oid 5001 and no two of them collide.
        ExecSQL("INSERT INTO ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack) VALUES (?,?,?,?,?)",
                {++oid_, Number(typed).StoredText(), member, TSqlValue::Date(IncDay(Today(), -7)),
                 TSqlValue::Date(dueBack)});
    }
    void AddHistory(const std::string& typed, int member, TDateTime borrowed) {
        ExecSQL("INSERT INTO History (Oid, ToyNum, MemNum, Borrowed, Returned) VALUES (?,?,?,?,?)",
                {++oid_, Number(typed).StoredText(), member, TSqlValue::Date(borrowed),
                 TSqlValue::Date(IncDay(borrowed, 7))});
    }
    void Reserve(const std::string& typed, int member) {
        ExecSQL(
            "INSERT INTO Reservation (Oid, stockItem, memberNumber, reservedFrom, reservedTo) "
            "VALUES (?,?,?,?,?)",
            {++oid_, Number(typed).StoredText(), member, TSqlValue::Date(Today()),
             TSqlValue::Date(IncDay(Today(), 7))});
    }
    std::int64_t Rows(const std::string& sql, const std::vector<TSqlValue>& values = {}) {
        return QueryLibrary().getIntegerWithParameters(sql, values);
    }

    std::string Open(std::uint8_t code, const std::string& data = "") {
        host.navigation.GoToScreen(code, data, true);
        return Page();
    }
    // Needs a current screen, so a test calls Open before it uses this, Page or Press.
    TUI& Screen() { return *host.navigation.Current(); }
    std::string Page() { return Screen().DocumentText(); }
    void Press(const std::string& button, const TFormFields& fields = {}) {
        Screen().ProcessForm(button, fields);
    }
    // Follows what the screen queued, as the window does after an event.
    void FollowQueued() {
        if (host.navigation.HasQueuedMessage()) host.navigation.ProcessQueuedMessage();
    }

    // Declared before the host, because members are built in this order and the host is built from
    // the factory.
    TScreenFactory factory = ProgramScreens();
    TToyScreensHost host{factory};

  private:
    TApp* saved_ = nullptr;
    int oid_ = 5000;
};

}  // namespace playdex::testing
