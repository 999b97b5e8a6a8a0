// The counter as a volunteer works it, through the real program: book out, book in with a fine,
// re-book and book in all, each refusal with its own words, and nothing written twice or half.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include "base/date_time.h"
#include "db/sqlite_engine.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

// Works the counter pages of a running program and compares what they show with what the tables
// hold. SetUp lays down a small library with toys and members suited to the different cases, and
// each test then starts its own program on it. A booking takes two steps: a first form is checked
// and answered with a confirmation page, and the number on that page goes back with the second
// form, which does the writing. Dates are counted from today, so loans stay late or not yet due on
// whatever day the tests run.
std::string Day(int offset) {
    return ShortDate(IncDay(Today(), offset));
}
// The same day as Day gives, in the form the database holds. Form fields and page texts take Day,
// SQL takes Iso.
std::string Iso(int offset) {
    return IsoDate(IncDay(Today(), offset));
}

// The one-time number of the confirmation page shown.
std::string Confirmation(const std::string& page) {
    // The first match counts. A page without the number gives an empty string, as when a form was
    // refused and no confirmation page came up.
    std::smatch found;
    if (!std::regex_search(page, found, std::regex("NAME=\"Confirmation\" VALUE=\"([0-9]+)\"")))
        return "";
    return found[1];
}

// The order in SetUp matters: a first program makes the database and is gone before rows are
// added, and the settings are in place before a test starts the program that reads them.
class CirculationFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        { TRunningPlaydex first({}, data.Path()); }
        std::filesystem::create_directories(data.Path() / "home" / "config");
        // DaysOnLoan gives the due date that the book-out page proposes, and FineAmount the fine
        // for a late toy: 14 days at 50 come to 700 pence, shown as £7.00.
        std::ofstream(data.Path() / "home" / "config" / "playdex.ini")
            << "[User]\nFineType=2\nFineAmount=50\nDaysOnLoan=14\n";
        TSqliteDatabase database;
        database.Open(data.DatabaseFile());
        // The toys differ by case: AB1 is free and has a hire charge, AB2 is written off, AB3 and
        // AB5 are on loan, AB4 is reserved. The date 1899-12-30 stands for no date: members who
        // have it as DateLeft can borrow, while Cat, who has a real one, is refused.
        database.ExecScript(
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, Branch, HireCharge, HireChargeCur, "
            "DateAcquired, WrittenOff, DateWrittenOff) values "
            "(1, 'AB 0001/01', 'AB1/1', 'Ark', 'NTH', 5000, 'GBP', '2020-01-01', 0, '1899-12-30'),"
            "(2, 'AB 0002/01', 'AB2/1', 'Broken ball', 'Base', 0, 'GBP', '2020-01-01', 1, "
            "    '2021-01-01'),"
            "(3, 'AB 0003/01', 'AB3/1', 'Crane', 'NTH', 0, 'GBP', '2020-01-01', 0, '1899-12-30'),"
            "(4, 'AB 0004/01', 'AB4/1', 'Drum', 'Base', 0, 'GBP', '2020-01-01', 0, '1899-12-30'),"
            "(5, 'AB 0005/01', 'AB5/1', 'Easel', 'Base', 0, 'GBP', '2020-01-01', 0, '1899-12-30');"
            "insert into Members (Oid, MemNum, Name, LastName, Joined, Branch, DateLeft) values "
            "(11, 5, 'Ann', 'Ann', '2019-01-01', 'Base', '1899-12-30'),"
            "(12, 6, 'Bob', 'Bob', '2019-01-01', 'NTH', '1899-12-30'),"
            "(13, 7, 'Cat', 'Cat', '2019-01-01', 'Base', '2022-05-05'),"
            "(14, 8, 'Dan', 'Dan', '2019-01-01', 'Base', '1899-12-30');");
        // AB3 was due 14 days ago and AB5 is due in 11 days, so one loan is late and the other is
        // not. The reservation of AB4, from day 2 to day 5, falls inside a loan from today to day
        // 14.
        database.ExecScript(
            "insert into ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack) values "
            "(21, 'AB 0003/01', 6, '" + Iso(-28) + "', '" + Iso(-14) + "'),"
            "(22, 'AB 0005/01', 6, '" + Iso(-3) + "', '" + Iso(11) + "');"
            "insert into Reservation (Oid, stockItem, memberNumber, reservedFrom, reservedTo) "
            "values (31, 'AB 0004/01', 6, '" + Iso(2) + "', '" + Iso(5) + "');");
    }

    std::int64_t Count(const std::string& sql) const { return data.Count(sql); }

    TDataFolder data;
};

TEST_F(CirculationFlow, ABookOutIsConfirmedOnceEvenWhenItsPageIsSentAgain) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuBookOut"}}).status, 200);
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Book out a Toy to a Member")) << page;
    EXPECT_TRUE(Has(page, "name=\"ToyNum\" value=\"\" size=\"11\" autofocus")) << page;
    EXPECT_TRUE(Has(page, "value=\"" + Day(0) + "\""));
    // Today plus the 14 days of DaysOnLoan in the settings file.
    EXPECT_TRUE(Has(page, "value=\"" + Day(14) + "\""));

    // The short form ab1, in small letters, is taken for the toy AB1/1, which the tables hold as
    // AB 0001/01.
    program.Form({{"ToyNum", "ab1"}, {"MemNum", "5"}, {"Borrowed", Day(0)},
                  {"DueBack", Day(14)}, {"button", "Ok"}});
    page = program.Viewer();
    ASSERT_TRUE(Has(page, "Confirm booking out")) << page;
    EXPECT_TRUE(Has(page, "<a href=\"toy://AB1/1\"><big><b>AB1/1</b></big></a><br/>Ark"));
    EXPECT_TRUE(Has(page, "<font size=\"+3\"><b>5</b></font>"));
    EXPECT_TRUE(Has(page, "<b>Hire charge</b>"));
    // Money is held in ten-thousandths: the HireCharge of 5000 shows as 0.50.
    EXPECT_TRUE(Has(page, ">0.50<")) << page;
    const std::string confirmation = Confirmation(page);
    ASSERT_FALSE(confirmation.empty());

    // The pairs are kept because the very same form is sent three times in this test, and only the
    // first may write a loan.
    const TFormPairs confirm = {{"Confirmation", confirmation}, {"button", "Book Out"}};
    program.Form(confirm);
    EXPECT_EQ(Count("select count(*) from ToyLoan where ToyNum = 'AB 0001/01' and MemNum = 5 "
                    "and Borrowed = '" + Iso(0) + "' and DueBack = '" + Iso(14) + "'"),
              1);
    // Back to the book-out page, which keeps the member for the next toy, and the old
    // confirmation sent again: nothing more is written.
    program.Event({{"type", "menu"}, {"item", "mnuBack"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "Book out a Toy to a Member")) << page;
    EXPECT_TRUE(Has(page, "name=\"MemNum\" value=\"5\""));
    program.Form(confirm);
    program.Form(confirm);
    EXPECT_EQ(Count("select count(*) from ToyLoan where ToyNum = 'AB 0001/01'"), 1);
    EXPECT_TRUE(Has(program.Viewer(), "Book out a Toy to a Member"));
}

TEST_F(CirculationFlow, EachRefusalOfBookOutSaysWhy) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    program.Event({{"type", "menu"}, {"item", "mnuBookOut"}});
    // One form to be refused: the toy and member typed in, and the whole content expected in the
    // error element, markup included.
    struct Case {
        const char* toy;
        const char* member;
        std::string message;
    };
    // These refusals are part of the page itself. The refusals of dates further down come back
    // through FormAnswering instead. The member numbers 0 and 40000 lie on either side of the
    // allowed range, while 99 is within it but belongs to nobody.
    const std::vector<Case> besideTheField = {
        {"A!1", "5", "Please type a correct Toy number"},
        {"ZZ9", "5", "There is no Toy with this number"},
        {"AB2", "5", "This Toy has been written off - you cannot book it out."},
        {"AB3", "5", "This Toy is already on loan to member 6"},
        {"AB4", "5",
         "This Toy is <a href=\"reservation?stockItem=AB4/1&oid=31\">reserved</a> during this "
         "period "},
        {"AB1", "0", "Please type a member number between 1 and 32767"},
        {"AB1", "40000", "Please type a member number between 1 and 32767"},
        {"AB1", "99", "No member has this number"},
        {"AB1", "7", "This Member left on 05/05/2022"},
    };
    // A refusal leaves the book-out page in place, so the next case is sent without opening the
    // page from the menu again. The last check in the loop holds the program to that.
    for (const Case& c : besideTheField) {
        program.Form({{"ToyNum", c.toy}, {"MemNum", c.member}, {"Borrowed", Day(0)},
                      {"DueBack", Day(14)}, {"button", "Ok"}});
        const std::string page = program.Viewer();
        EXPECT_TRUE(Has(page, "<div class=\"error\">" + c.message + "</div>"))
            << c.toy << " " << c.member << "\n" << page;
        EXPECT_TRUE(Has(page, "Book out a Toy to a Member")) << c.toy;
    }
    // The member's own reservation does not stand in the way.
    program.Form({{"ToyNum", "AB4"}, {"MemNum", "6"}, {"Borrowed", Day(0)}, {"DueBack", Day(14)},
                  {"button", "Ok"}});
    EXPECT_TRUE(Has(program.Viewer(), "Confirm booking out"));
    // Leaves the confirmation without booking, so that the next forms are again answers to the
    // book-out page.
    program.Form({{"button", "Cancel"}});

    EXPECT_EQ(program.FormAnswering({{"ToyNum", "AB1"}, {"MemNum", "5"}, {"Borrowed", Day(0)},
                                     {"DueBack", Day(-1)}, {"button", "Ok"}}),
              "The date borrowed must be before the date due back.");
    // 31 February has the right shape but is no day of the calendar, so the check must go beyond
    // the pattern of digits.
    EXPECT_EQ(program.FormAnswering({{"ToyNum", "AB1"}, {"MemNum", "5"}, {"Borrowed", "31/02/2026"},
                                     {"DueBack", Day(14)}, {"button", "Ok"}}),
              "Please type a date in the format of dd/mm/yyyy");
    // Equal dates are a loan of one day.
    program.Form({{"ToyNum", "AB1"}, {"MemNum", "5"}, {"Borrowed", Day(0)}, {"DueBack", Day(0)},
                  {"button", "Ok"}});
    EXPECT_TRUE(Has(program.Viewer(), "Confirm booking out"));
    // The two loans are those of SetUp. Two forms above got as far as the confirmation page, but
    // neither was confirmed, so neither wrote a loan.
    EXPECT_EQ(Count("select count(*) from ToyLoan"), 2);
}

// Goes from the refusals to the confirmation page, then through two amounts that are not accepted
// to one that is. History must stay empty until the last form.
TEST_F(CirculationFlow, ALateToyIsBookedInWithTheFineCollected) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    program.Event({{"type", "menu"}, {"item", "mnuBookIn"}});
    EXPECT_TRUE(Has(program.Viewer(), "Book in a Toy"));
    EXPECT_EQ(program.FormAnswering({{"ToyNum", "AB1"}, {"Returned", Day(0)}, {"button", "Ok"}}),
              "Toy number AB1/1 is not on loan.");
    // AB3 was borrowed 28 days ago, so a return 29 days ago is too early by one day, the nearest
    // date that must be refused.
    EXPECT_EQ(program.FormAnswering({{"ToyNum", "AB3"}, {"Returned", Day(-29)}, {"button", "Ok"}}),
              "This toy was borrowed on " + Day(-28) +
                  " - you cannot book it in to a prior date.");

    program.Form({{"ToyNum", "AB3"}, {"Returned", Day(0)}, {"button", "Ok"}});
    std::string page = program.Viewer();
    ASSERT_TRUE(Has(page, "Confirm booking in of Toy AB3/1")) << page;
    EXPECT_TRUE(Has(page, "<b>Fine due</b>"));
    // AB3 is 14 days late, and 14 times 50 pence is £7.00. The same amount is proposed in the
    // field for the fine collected.
    EXPECT_TRUE(Has(page, "£7.00")) << page;
    EXPECT_TRUE(Has(page, "name=\"FineCollected\" value=\"7.00\""));
    EXPECT_TRUE(Has(page, "(14 days ago)"));

    for (const char* fine : {"seven", "-1"}) {
        // The confirmation number is read from the page last shown, since a refused amount brings
        // up a page again and the next form answers that one.
        program.Form({{"Confirmation", Confirmation(page)}, {"FineCollected", fine},
                      {"button", "Book In"}});
        page = program.Viewer();
        EXPECT_TRUE(Has(page, "Please type the amount collected from the Member")) << fine;
        EXPECT_EQ(Count("select count(*) from History"), 0) << fine;
    }
    // The amount collected may be less than the fine proposed: 5.50 is accepted in place of 7.00.
    program.Form({{"Confirmation", Confirmation(page)}, {"FineCollected", "5.50"},
                  {"button", "Book In"}});
    // The amount typed in is what is stored, 5.50 as 55000 ten-thousandths, while DaysOverdue
    // keeps the full 14 days.
    EXPECT_EQ(Count("select count(*) from History where ToyNum = 'AB 0003/01' and MemNum = 6 and "
                    "DaysOverdue = 14 and FinePaid = 55000 and FinePaidCur = 'GBP' and "
                    "Branch = 'NTH' and Returned = '" + Iso(0) + "'"),
              1);
    // Booking in moves the loan: once its row is in History, it must be gone from ToyLoan.
    EXPECT_EQ(Count("select count(*) from ToyLoan where ToyNum = 'AB 0003/01'"), 0);
}

TEST_F(CirculationFlow, ReBookMovesTheDueDateAndRefusesTheSameOne) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    program.Event({{"type", "menu"}, {"item", "mnuRebook"}});
    EXPECT_TRUE(Has(program.Viewer(), "Re-book a Toy"));
    // AB5 was lent 3 days ago and is due in 11 days. Day 11 is therefore the date it already has,
    // and day -4 in the next form is one day before the loan began.
    EXPECT_EQ(program.FormAnswering({{"ToyNum", "AB5"}, {"NewDate", Day(11)}, {"button", "Ok"}}),
              "The new due back date is the same as the old due back date.");
    EXPECT_EQ(program.FormAnswering({{"ToyNum", "AB5"}, {"NewDate", Day(-4)}, {"button", "Ok"}}),
              "This toy was borrowed on " + Day(-3) + " - you cannot rebook it to a prior date.");
    program.Form({{"ToyNum", "AB5"}, {"NewDate", Day(20)}, {"button", "Ok"}});
    const std::string page = program.Viewer();
    ASSERT_TRUE(Has(page, "Confirm rebooking of Toy AB5/1")) << page;
    program.Form({{"Confirmation", Confirmation(page)}, {"button", "Re-Book"}});
    // The due date is changed in the loan's own row, so it is looked up in ToyLoan by toy and new
    // date.
    EXPECT_EQ(Count("select count(*) from ToyLoan where ToyNum = 'AB 0005/01' and DueBack = '" +
                    Iso(20) + "'"),
              1);
}

TEST_F(CirculationFlow, BookInAllTakesBackEveryToyOfTheMember) {
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    // The number in the link is the member's, and the page comes up with it filled in.
    ASSERT_EQ(program.Event({{"type", "click"}, {"href", "bookinall://6"}}).status, 200);
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Book in all Toys on loan to a Member")) << page;
    EXPECT_TRUE(Has(page, "value=\"6\""));
    // An unknown member is refused and the form can be sent again at once with another number.
    program.Form({{"Member number", "99"}, {"button", "Ok"}});
    EXPECT_TRUE(Has(program.Viewer(), "No member has this number."));
    program.Form({{"Member number", "6"}, {"button", "Ok"}});
    EXPECT_EQ(Count("select count(*) from ToyLoan where MemNum = 6"), 0);
    // Member 6 has AB3, 14 days late, and AB5, not yet due. Both go into History without a fine
    // paid, as this way of booking in asks for no amount.
    EXPECT_EQ(Count("select count(*) from History where MemNum = 6 and FinePaid = 0"), 2);
    // Shown again, the page books nothing in a second time.
    program.Event({{"type", "key"}, {"key", 116}});
    EXPECT_EQ(Count("select count(*) from History"), 2);
}

// Every loan is booked in by a transaction of its own: a program killed in the middle of a long
// book in all leaves each toy either still on loan or in the history, never both, never neither.
TEST_F(CirculationFlow, AKilledBookInLeavesEachToyOnLoanOrInHistory) {
    {
        // Gives member 8, who has no loan from SetUp, 400 of them, enough work for the program to
        // be stopped partway. The block closes the database before the program starts.
        TSqliteDatabase database;
        database.Open(data.DatabaseFile());
        std::string sql = "insert into ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack) values ";
        for (int i = 1; i <= 400; ++i) {
            const std::string number = std::to_string(i);
            // The number is filled up with zeros to four digits: for i = 7 the row has Oid 1007
            // and toy KL 0007/01.
            sql += std::string(i > 1 ? "," : "") + "(" + std::to_string(1000 + i) + ", 'KL " +
                   std::string(4 - number.size(), '0') + number + "/01', 8, '" + Iso(-5) +
                   "', '" + Iso(9) + "')";
        }
        database.ExecScript(sql);
    }
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    program.Event({{"type", "click"}, {"href", "bookinall://8"}});
    THttpAnswer answer;
    // Sent from a second thread because the request is answered when the work is done, and this
    // thread must meanwhile watch the table and kill the program. The answer object is filled by
    // that thread, so it has to outlive it.
    std::thread waiting = program.EventInBackground(
        {{"type", "form"}, {"action", "post"}, {"target", ""}, {"enctype", ""}, {"method", ""},
         {"fields", json::array({json::array({"Member number", "8"}), json::array({"button", "Ok"})})}},
        answer);
    // Killed once some loans are booked in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Five rows in History show that the work has begun. The deadline ends the wait if the rows do
    // not come, and the test then fails on the count below instead of hanging.
    while (Count("select count(*) from History") < 5 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ::kill(program.Pid(), SIGKILL);
    // The thread must be joined before it and the answer go out of scope: destroying a thread that
    // is still joinable ends the test program.
    waiting.join();
    program.Stop(std::chrono::seconds(5));

    const std::int64_t booked = Count("select count(*) from History where MemNum = 8");
    EXPECT_GE(booked, 5);
    // With union all a toy found in both tables counts twice, and a toy in neither is lacking from
    // the sum. One of each would still make 400, so the next check rules out toys in both.
    EXPECT_EQ(Count("select count(*) from (select ToyNum from ToyLoan where MemNum = 8 "
                    "union all select ToyNum from History where MemNum = 8)"),
              400);
    EXPECT_EQ(Count("select count(*) from ToyLoan join History using (ToyNum)"), 0);
}

}  // namespace
}  // namespace playdex::testing
