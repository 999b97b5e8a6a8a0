// Writing a made-up library: each table in turn, through statements on the connection it is
// given, in the order and with the values the rows were made with.
#include <algorithm>
#include <initializer_list>
#include <memory>

#include "base/date_time.h"
#include "db/connection.h"
#include "db/statement.h"
#include "domain/made_up_library.h"
#include "domain/made_up_library_words.h"

namespace playdex {

using namespace made_up;

namespace {

// A day number as the tables keep a date.
std::string Iso(int day) {
    // Day 0 is 30/12/1899, so day 2 is the first of January 1900. A row that uses 0 for "no date"
    // is tested before it gets here and takes ZeroDate instead.
    return IsoDate(TDateTime(day));
}

// The day with a time of day given in minutes after midnight.
std::string IsoStamp(int day, int minutes) {
    // A day has 1440 minutes, so 570 minutes adds 0.3958 of a day, which is 9:30. Such fractions
    // are not exact in binary, so half a second is added: a value that falls a hair below the
    // minute cannot then slip back to 9:29:59 when the seconds are cut off.
    return IsoDateTime(TDateTime(day + minutes / 1440.0 + 0.5 / 86400.0));
}

// Day 0 as text, for the DateLeft of a current member and the DateWrittenOff of a toy still in
// use. These columns get this date and not a null.
constexpr const char* ZeroDate = "1899-12-30";

// One insert statement, prepared once and run for each row; the values are given in the order
// of the columns.
class TRowInserter {
  public:
    // Table and column names cannot be bound as parameters, so they are joined into the SQL text
    // and have to be fixed names from the code.
    TRowInserter(TConnection& connection, const std::string& table,
                 std::initializer_list<const char*> columns)
        : statement_(connection.NewStatement()) {
        std::string names, marks;
        // Names and marks grow in the same pass, so there is one mark for each column: three
        // columns give "a, b, c" and "?, ?, ?".
        for (const char* column : columns) {
            names += (names.empty() ? "" : ", ") + std::string(column);
            marks += marks.empty() ? "?" : ", ?";
        }
        statement_->SetSQL("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")");
        statement_->Prepare();
    }
    // Returns the inserter so that a row can be written as one chain. Nothing here checks the
    // number or order of the values against the columns, so a new column needs its value at the
    // same place in the chain.
    TRowInserter& Text(const std::string& value) { return Value(TSqlValue(value)); }
    TRowInserter& Int(std::int64_t value) { return Value(TSqlValue(value)); }
    TRowInserter& Null() { return Value(TSqlValue::Null()); }
    void Run() {
        statement_->Execute();
        // The next row has to start again at the first parameter; without this its values would go
        // on past the last column.
        next_ = 0;
    }

  private:
    TRowInserter& Value(const TSqlValue& value) {
        statement_->SetParam(next_++, value);
        return *this;
    }

    std::unique_ptr<TStatement> statement_;
    // The position of the next value in the current row, counted from 0.
    std::size_t next_ = 0;
};

}  // namespace

// The steps share one random sequence, so moving a step, or adding a draw to one, changes the rows
// written after it for the same seed.
void TMadeUpLibrary::Write(TConnection& connection) {
    WriteBranches(connection);
    WriteCategories(connection);
    WriteMembers(connection);
    WriteChildren(connection);
    WriteFees(connection);
    WriteToys(connection);
    WriteLoans(connection);
    WriteHistory(connection);
    WriteVisits(connection);
}

// Draws a new minute at each call, so two stamps for the same day usually differ. Where the oid
// and the stamp of a row must have the same time, the caller draws the minute once and uses
// IsoStamp.
std::string TMadeUpLibrary::Stamp(int day) {
    return IsoStamp(day, OpeningMinute());
}

std::int64_t TMadeUpLibrary::FineFor(int daysLate) {
    // The test for lateness comes first, so a toy returned in time uses up no random number.
    // Swapping the two conditions would shift the draws that follow.
    if (daysLate <= 0 || random_.Chance(0.2)) return 0;
    // Three days late gives 6000, which is 60p. The limit of 50000 is reached at 25 days, so 40
    // days costs the same £5.
    return std::min(daysLate * 2000, 50000);
}

void TMadeUpLibrary::WriteBranches(TConnection& connection) {
    TRowInserter row(connection, "Branch",
                     {"Oid", "SaveTimeStamp", "SavedByUser", "Code", "Name", "Address", "Phone1",
                      "ContactName"});
    for (int b : branches_) {
        const TBranchWords& w = BranchWords[static_cast<std::size_t>(b)];
        // The branches are dated 400 days before the history begins and the categories 390, so a
        // branch is ten days older than the categories.
        const int day = start_ - 400;
        row.Int(NewOid(day, 600))
            .Text(Stamp(day))
            .Text("admin")
            .Text(std::string(w.code))
            .Text(std::string(w.name))
            .Text(Address(b))
            .Text(Phone("01632 960"))
            .Text(std::string(random_.Pick(FemaleNames)) + " " +
                  std::string(random_.Pick(LastNames)))
            .Run();
    }
}

void TMadeUpLibrary::WriteCategories(TConnection& connection) {
    TRowInserter row(connection, "ToyCategory",
                     {"Oid", "SaveTimeStamp", "SavedByUser", "Category", "Name", "Notes"});
    for (const TCategoryRow& c : categories_) {
        const int day = start_ - 390;
        row.Int(NewOid(day, 600))
            .Text(Stamp(day))
            .Text("admin")
            .Text(c.code)
            .Text(c.name)
            .Text("")
            .Run();
    }
}

void TMadeUpLibrary::WriteMembers(TConnection& connection) {
    TRowInserter row(connection, "Members",
                     {"Oid", "SaveTimeStamp", "SavedByUser", "MemNum", "Branch", "Name", "Title",
                      "FirstName", "LastName", "JobTitle", "Organisation", "Address", "Phone1",
                      "Phone2", "Joined", "ListByOrg", "DateLeft"});
    // The stamp stands for the last change to the record: the day of leaving if there is one,
    // otherwise the day of joining.
    for (const TMemberRow& m : members_)
        row.Int(m.oid)
            .Text(Stamp(m.left ? m.left : m.joined))
            .Text(m.savedBy)
            .Int(m.number)
            .Text(m.branch)
            .Text(m.Name())
            .Text(m.title)
            .Text(m.first)
            .Text(m.last)
            .Text(m.jobTitle)
            .Text(m.organisation)
            .Text(m.address)
            .Text(m.phone1)
            .Text(m.phone2)
            .Text(Iso(m.joined))
            .Int(m.listByOrg ? 1 : 0)
            .Text(m.left ? Iso(m.left) : ZeroDate)
            .Run();
}

void TMadeUpLibrary::WriteChildren(TConnection& connection) {
    // The children: up to five for a member who is no organisation, born around the time
    // the family joined.
    TRowInserter row(
        connection, "Children",
        {"Oid", "SaveTimeStamp", "SavedByUser", "MemNum", "Name", "DateOfBirth", "Sex", "Notes"});
    std::vector<int> perMember(members_.size(), 0);
    // Tries are limited to 20 for each child asked for, because the loop could otherwise run for
    // ever once the families are full. Ten families have room for 50 children, so asking for 60
    // ends after 1200 tries with at most 50 made.
    for (int made = 0, guard = 0; made < o_.sizes.children && guard < o_.sizes.children * 20;
         ++guard) {
        // Needs at least one member whenever children are asked for, since the index is used
        // without a check.
        const int i = random_.Below(static_cast<int>(members_.size()));
        const TMemberRow& m = members_[static_cast<std::size_t>(i)];
        if (m.listByOrg || perMember[static_cast<std::size_t>(i)] >= 5) continue;
        ++perMember[static_cast<std::size_t>(i)];
        ++made;
        const bool girl = random_.Chance(0.5);
        // The draw runs from three years after joining to six years before it. The limit keeps a
        // birthday at least 30 days in the past: for a member who joined 100 days ago, a draw of
        // -1000 would give a birth 900 days from now, and becomes 30 days ago.
        const int born = std::min(o_.today - 30, m.joined - random_.Between(-3 * 365, 6 * 365));
        const std::string first(girl ? random_.Pick(FemaleNames) : random_.Pick(MaleNames));
        row.Int(NewOid(m.joined, OpeningMinute()))
            .Text(Stamp(m.joined))
            .Text(m.savedBy)
            .Int(m.number)
            .Text(first + " " + m.last)
            .Text(Iso(born))
            .Text(girl ? "F" : "M");
        // Notes is the last column and needs a value in both cases, so the null is given
        // explicitly before the row is run.
        if (random_.Chance(0.05))
            row.Text(std::string(random_.Pick(ChildNotes)));
        else
            row.Null();
        row.Run();
    }
}

void TMadeUpLibrary::WriteFees(TConnection& connection) {
    // A year's fee from each anniversary of joining while the member stayed.
    TRowInserter row(connection, "MemberFee",
                     {"Oid", "SaveTimeStamp", "SavedByUser", "MemberOid", "FeeAmount",
                      "FeeAmountCur", "DateStart", "DateEnd", "Notes"});
    for (const TMemberRow& m : members_) {
        const int until = m.left ? m.left : o_.today;
        // A member who joined before the history begins pays from its first day, not from an
        // anniversary. Joining on day 1000 and leaving on day 1800 gives fees from 1000, 1365 and
        // 1730; the last one runs to 2094, past the leaving.
        for (int from = std::max(m.joined, start_); from <= until; from += 365) {
            // From £15 when the history begins to £25 now, in steps of 50p; half for a
            // concession.
            const bool concession = random_.Chance(0.15);
            // At least 1, so that a history that begins today does not divide by zero.
            const int span = std::max(1, o_.today - start_);
            // Whole-number division rounds down to 50p. A fee 100 days into a span of 365 gives
            // 1000 * 100 / 365 = 273, then 250, so 1750 pence. Multiplying before dividing
            // matters, as 100 / 365 alone would be 0.
            const int pence = 1500 + (1000 * (from - start_) / span) / 50 * 50;
            // Pence times 100 gives ten-thousandths of a pound, the unit of the fines: 1750
            // becomes 175000, or 87500 for a concession. Halving loses nothing, as the pence are a
            // multiple of 50.
            const std::int64_t amount =
                static_cast<std::int64_t>(concession ? pence / 2 : pence) * 100;
            row.Int(NewOid(from, OpeningMinute()))
                .Text(Stamp(from))
                .Text(Volunteer())
                .Int(m.oid)
                .Int(amount)
                .Text("GBP")
                .Text(Iso(from))
                .Text(Iso(from + 364))
                .Text(concession ? "Concession" : "Annual fee")
                .Run();
        }
    }
}

void TMadeUpLibrary::WriteToys(TConnection& connection) {
    TRowInserter row(connection, "Toys",
                     {"Oid",
                      "SaveTimeStamp",
                      "SavedByUser",
                      "ToyNum",
                      "WrittenOff",
                      "Created",
                      "UserToyNum",
                      "Branch",
                      "Name",
                      "Manufacturer",
                      "AcquiredFrom",
                      "DateAcquired",
                      "HowAcquired",
                      "Price",
                      "PriceCur",
                      "DiscountPrice",
                      "DiscountPriceCur",
                      "MaintenanceCost",
                      "MaintenanceCostCur",
                      "HireCharge",
                      "HireChargeCur",
                      "NumTimesBorrowed",
                      "DateWrittenOff"});
    // The stamp follows the last change, as for members. Created and DateAcquired both get the day
    // of acquiring, and the amounts carry their currency even when they are 0.
    for (const TToyRow& t : toys_)
        row.Int(t.oid)
            .Text(Stamp(t.writtenOff ? t.writtenOff : t.acquired))
            .Text(t.savedBy)
            .Text(t.number)
            .Int(t.writtenOff ? 1 : 0)
            .Text(Iso(t.acquired))
            .Text(t.user)
            .Text(t.branch)
            .Text(t.name)
            .Text(t.maker)
            .Text(t.from)
            .Text(Iso(t.acquired))
            .Text(t.how)
            .Int(t.price)
            .Text("GBP")
            .Int(t.discount)
            .Text("GBP")
            .Int(t.maintenance)
            .Text("GBP")
            .Int(t.hire)
            .Text("GBP")
            .Int(t.timesBorrowed)
            .Text(t.writtenOff ? Iso(t.writtenOff) : ZeroDate)
            .Run();
}

void TMadeUpLibrary::WriteLoans(TConnection& connection) {
    TRowInserter row(
        connection, "ToyLoan",
        {"Oid", "SaveTimeStamp", "SavedByUser", "ToyNum", "MemNum", "Borrowed", "DueBack"});
    for (const TLoanRow& l : loans_) {
        // One minute serves both the oid and the stamp, so the two agree on when the toy went out.
        const int minute = OpeningMinute();
        row.Int(NewOid(l.borrowed, minute))
            .Text(IsoStamp(l.borrowed, minute))
            .Text(Volunteer())
            .Text(toys_[static_cast<std::size_t>(l.toy)].number)
            .Int(members_[static_cast<std::size_t>(l.member)].number)
            .Text(Iso(l.borrowed))
            .Text(Iso(l.due))
            .Run();
    }
}

void TMadeUpLibrary::WriteHistory(TConnection& connection) {
    TRowInserter row(connection, "History",
                     {"Oid", "SaveTimeStamp", "SavedByUser", "ToyNum", "MemNum", "Borrowed",
                      "Returned", "DaysOverdue", "FinePaid", "FinePaidCur", "Branch"});
    for (const TLoanRow& l : history_) {
        const TMemberRow& m = members_[static_cast<std::size_t>(l.member)];
        const int minute = OpeningMinute();
        // Negative when the toy came back early, and stored that way: due on day 1014 and returned
        // on 1010 gives -4 and no fine, while returning on 1017 gives 3 and a fine of 6000 unless
        // it is let off.
        const int late = l.returned - l.due;
        const std::int64_t fine = FineFor(late);
        // The row is dated by the return, not the borrowing. The currency is left empty when there
        // is no fine, and the branch is the member's, not the toy's.
        row.Int(NewOid(l.returned, minute))
            .Text(IsoStamp(l.returned, minute))
            .Text(Volunteer())
            .Text(toys_[static_cast<std::size_t>(l.toy)].number)
            .Int(m.number)
            .Text(Iso(l.borrowed))
            .Text(Iso(l.returned))
            .Int(late)
            .Int(fine)
            .Text(fine ? "GBP" : "")
            .Text(m.branch)
            .Run();
    }
}

void TMadeUpLibrary::WriteVisits(TConnection& connection) {
    TRowInserter row(connection, "Visit",
                     {"Oid", "SaveTimeStamp", "SavedByUser", "VisitDate", "MemNum", "Branch"});
    // A visit has no branch of its own, so it is recorded at the branch the member belongs to.
    for (const TVisitRow& v : visits_) {
        const TMemberRow& m = members_[static_cast<std::size_t>(v.member)];
        const int minute = OpeningMinute();
        row.Int(NewOid(v.day, minute))
            .Text(IsoStamp(v.day, minute))
            .Text(Volunteer())
            .Text(Iso(v.day))
            .Int(m.number)
            .Text(m.branch)
            .Run();
    }
}

}  // namespace playdex
