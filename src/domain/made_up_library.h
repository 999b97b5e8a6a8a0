#pragma once
// A made-up but plausible toy library: branches, categories, toys, members and their children,
// fees, loans out now, the loans of the past and the visits. Every row follows from a seed and
// the day taken as today, so the same options always give the same rows.
//
// Every date is counted back from today: the history ends today, and some toys are bought and
// some members join today, this week and this month, so the summaries of today, the week and the
// month have something to show.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "domain/seeded_random.h"

namespace playdex {

class TConnection;

// How much to make.
struct TMadeUpLibrarySizes {
    int toys = 0;
    int categories = 0;
    int members = 0;
    int branches = 0;
    int children = 0;
    int history = 0;
    int years = 0;
    int visits = 0;
    int loans = 0;
};

// A library of realistic size: fifteen years of a busy library with four branches.
TMadeUpLibrarySizes LargeMadeUpLibrary();
// A year of a small library with two branches: enough to show every page with something in it.
TMadeUpLibrarySizes SmallMadeUpLibrary();
// The counts of toys, members, children, loans and visits times `scale` (at least one of each),
// with no more loans out now than half the toys.
TMadeUpLibrarySizes ScaledMadeUpLibrary(TMadeUpLibrarySizes sizes, double scale);

struct TMadeUpLibraryOptions {
    TMadeUpLibrarySizes sizes = LargeMadeUpLibrary();
    std::uint64_t seed = 20240917;
    // The day taken as today, as a whole day number (0 is 30/12/1899).
    int today = 0;
};

// The tables Write fills, in the order it fills them.
const std::vector<std::string>& MadeUpLibraryTables();

// Make() makes the library in memory; Write(connection) then writes it into the tables of a
// database made by the program's database creation. Write goes on drawing random numbers (for
// the rows it makes as it writes and for the times of day), so a library is written once.
class TMadeUpLibrary {
  public:
    explicit TMadeUpLibrary(TMadeUpLibraryOptions options);

    void Make();
    // Into the open connection, inside the caller's transaction; engine failures reach the
    // caller with the write half done, for the caller to roll back.
    void Write(TConnection& connection);

    // The loans of the past that did not fit into the days the toys were in stock; 0 when every
    // one asked for was made.
    int HistoryLeftOut() const { return historyLeftOut_; }

  private:
    struct TCategoryRow {
        std::string code, name;
        int words = 0;  // index into the category words
        double popularity = 1;
    };
    struct TToyRow {
        std::int64_t oid = 0;
        std::string number;  // stored: "AB 0012/01"
        std::string user;    // typed: "AB12/1"
        int category = 0;
        std::string name, maker, from, how, branch, savedBy;
        int acquired = 0;
        int writtenOff = 0;  // day, 0 for none
        std::int64_t price = 0, discount = 0, maintenance = 0, hire = 0;
        double popularity = 1;
        int timesBorrowed = 0;
        int onLoanFrom = 0;  // the day of its current loan, 0 when it is in
    };
    struct TMemberRow {
        std::int64_t oid = 0;
        int number = 0;
        std::string branch, title, first, last, jobTitle, organisation, address, phone1, phone2;
        std::string savedBy;
        bool listByOrg = false;
        int joined = 0;
        int left = 0;  // day, 0 for a current member
        double activity = 1;
        std::string Name() const;
    };
    struct TLoanRow {
        int toy = 0;     // index into the toys
        int member = 0;  // index into the members
        int borrowed = 0, returned = 0, due = 0;
    };
    struct TVisitRow {
        int member, day;
    };

    std::int64_t NewOid(int day, int minutes);
    // Opening hours: 9:30 to 16:30.
    int OpeningMinute() { return random_.Between(9 * 60 + 30, 16 * 60 + 30); }
    std::string Volunteer();
    // A library day: Sundays move to the Monday.
    static int OpenDay(int day);
    int DayBetween(int first, int last) {
        return last <= first ? first : random_.Between(first, last);
    }
    std::string RandomBranch();
    std::string Address(int branch);
    std::string Phone(const char* prefix);
    // The fine for a late toy: 20p a day up to £5, in ten-thousandths; a few are let off.
    std::int64_t FineFor(int daysLate);

    void MakeBranches();
    void MakeCategories();
    void MakeMembers();
    void MakeToys();
    void MakeCurrentLoans();
    void MakeHistory();
    void MakeVisits();
    int MemberFor(int borrowed, int returned);

    void WriteBranches(TConnection& connection);
    void WriteCategories(TConnection& connection);
    void WriteMembers(TConnection& connection);
    void WriteChildren(TConnection& connection);
    void WriteFees(TConnection& connection);
    void WriteToys(TConnection& connection);
    void WriteLoans(TConnection& connection);
    void WriteHistory(TConnection& connection);
    void WriteVisits(TConnection& connection);
    // A time stamp within opening hours of the day.
    std::string Stamp(int day);

    const TMadeUpLibraryOptions o_;
    TSeededRandom random_;
    std::uint32_t counter_ = 0x5a17;
    std::unordered_set<std::int64_t> oids_;
    int start_ = 0;
    int historyLeftOut_ = 0;

    std::vector<int> branches_;  // indexes into the branch words
    std::vector<TCategoryRow> categories_;
    std::vector<TMemberRow> members_;  // in order of joining; numbers follow that order
    std::vector<TToyRow> toys_;
    std::vector<TLoanRow> loans_;    // out now
    std::vector<TLoanRow> history_;  // returned
    std::vector<TVisitRow> visits_;
};

}  // namespace playdex
