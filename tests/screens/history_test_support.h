/*
 * Lets a test seed rows, open a screen by its code, press a button and read the page's text. SetUp
 * replaces the shared branch and category lists and TearDown puts them back, so changes a test
 * makes to them do not reach the next one. Rows are normally seeded before Open, and Screen, Page
 * and Press all work on whichever screen is current at that moment.
 */
#pragma once
// A small library for the history and visit screens: toys, members, children, loans, returned
// loans and visits written straight into a fresh database, and a window to show the screens in.
#include <string>

#include "app/screen_table.h"
#include "db/database.h"
#include "domain/domain_test_support.h"
#include "domain/library_state.h"
#include "ui/test_host.h"

namespace playdex::testing {

class HistoryScreensTest : public DomainDatabaseTest {
  protected:
    void SetUp() override {
        DomainDatabaseTest::SetUp();
        FSavedBranches = LibraryState().branches;
        FSavedCategories = LibraryState().categories;
        LibraryState().branches = {"Base=None"};
        LibraryState().categories = {"AB=Arks", "CD=Drums"};
        host.branch = "Base";
    }
    void TearDown() override {
        LibraryState().branches = FSavedBranches;
        LibraryState().categories = FSavedCategories;
        DomainDatabaseTest::TearDown();
    }

    // Call it before opening the screen that should show branches. TearDown undoes it.
    void UseBranches() { LibraryState().branches = {"Base=None", "NTH=North", "STH=South"}; }

    // Dates are ISO text as stored, with or without a time of day.
    void Toy(const std::string& stored, const std::string& shown, const std::string& name,
             const std::string& acquired) {
        // The toy always belongs to Base and is not written off.
        ExecSQL(
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, DateAcquired, Branch, WrittenOff, "
            "DateWrittenOff) values (?, ?, ?, ?, ?, 'Base', 0, '1899-12-30')",
            {++FOid, stored, shown, name, acquired});
    }
    void Member(int number, const std::string& name, const std::string& joined,
                const std::string& branch = "Base") {
        // The one name fills both Name and LastName.
        ExecSQL(
            "insert into Members (Oid, MemNum, Name, LastName, Joined, Branch, DateLeft) "
            "values (?, ?, ?, ?, ?, ?, '1899-12-30')",
            {++FOid, number, name, name, joined, branch});
    }
    void Child(int member, const std::string& name) {
        ExecSQL("insert into Children (Oid, MemNum, Name) values (?, ?, ?)",
                {++FOid, member, name});
    }
    void Returned(const std::string& toy, int member, const std::string& borrowed,
                  const std::string& returned, int daysOverdue = 0, std::int64_t fine = 0,
                  const std::string& branch = "Base") {
        // The fine is a whole number of ten-thousandths, so 12500 means 1.25, and its currency is
        // always GBP.
        ExecSQL(
            "insert into History (Oid, ToyNum, MemNum, Borrowed, Returned, DaysOverdue, "
            "FinePaid, FinePaidCur, Branch) values (?, ?, ?, ?, ?, ?, ?, 'GBP', ?)",
            {++FOid, toy, member, borrowed, returned, daysOverdue, fine, branch});
    }
    // The due date is the borrowing date itself, so a loan from an earlier day is already overdue.
    void Loan(const std::string& toy, int member, const std::string& borrowed) {
        ExecSQL("insert into ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack) values (?,?,?,?,?)",
                {++FOid, toy, member, borrowed, borrowed});
    }
    void Visit(int member, const std::string& day, const std::string& branch) {
        ExecSQL("insert into Visit (Oid, MemNum, VisitDate, Branch) values (?, ?, ?, ?)",
                {++FOid, member, day, branch});
    }

    // Needs an earlier Open. Do not keep the reference across Open or Press, as either can put
    // another screen in place.
    TUI& Screen() { return *host.navigation.Current(); }
    std::string Page() { return Screen().DocumentText(); }
    void Open(std::uint8_t code, const std::string& data = "") {
        host.navigation.GoToScreen(code, data, false);
    }
    // The button is sent twice, as a form field after the others and as the argument of
    // ProcessForm.
    void Press(const std::string& button, std::vector<std::pair<std::string, std::string>> pairs) {
        pairs.emplace_back("button", button);
        Screen().ProcessForm(button, TFormFields(std::move(pairs)));
    }

    // Must stay above host: members are initialised in the order they are declared, and host is
    // built from this factory.
    TScreenFactory factory = ProgramScreens();
    TTestHost host{factory};

  private:
    std::vector<std::string> FSavedBranches, FSavedCategories;
    // Raised before each insert, so the first row gets 5001. All the tables share the one
    // sequence.
    std::int64_t FOid = 5000;
};

}  // namespace playdex::testing
