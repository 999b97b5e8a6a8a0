// playdex_generate_library: writes a made-up but plausible toy library into a new Playdex
// database, so that the program can be measured on a library of a realistic size. The tables are
// made by the program's own database creation; the rows follow from a seed and the day taken as
// today, so the same options always give the same file.
//
//   playdex_generate_library --out FILE [--size large|small] [--scale X] [--seed N]
//                            [--today YYYY-MM-DD]
//
// Every date is counted back from today: the history ends today, and some toys are bought and
// some members join today, this week and this month, so the summaries of today, the week and the
// month have something to show.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/date_time.h"
#include "db/oid.h"
#include "db/schema.h"
#include "library_words.h"

namespace playdex::bench {
namespace {

namespace fs = std::filesystem;

// ---- the random numbers: splitmix64, the same on every machine and compiler

class TRandom {
  public:
    explicit TRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= value < n.
    int Below(int n) {
        return n <= 0 ? 0
                      : static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    bool Chance(double p) { return Unit() < p; }
    template <class List>
    auto Pick(const List& list) -> decltype(list[0]) {
        return list[static_cast<std::size_t>(Below(static_cast<int>(list.size())))];
    }

  private:
    std::uint64_t state_;
};

// ---- what to make

struct TSizes {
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

TSizes Large() {
    return {20000, 40, 5000, 4, 10000, 1000000, 15, 200000, 3000};
}

TSizes Small() {
    return {200, 12, 60, 2, 100, 1500, 1, 1000, 30};
}

TSizes Scaled(TSizes sizes, double scale) {
    auto times = [scale](int count) {
        return std::max(1, static_cast<int>(std::llround(count * scale)));
    };
    sizes.toys = times(sizes.toys);
    sizes.members = times(sizes.members);
    sizes.children = times(sizes.children);
    sizes.history = times(sizes.history);
    sizes.visits = times(sizes.visits);
    sizes.loans = std::min(times(sizes.loans), sizes.toys / 2);
    return sizes;
}

struct TOptions {
    fs::path out;
    TSizes sizes = Large();
    std::uint64_t seed = 20240917;
    int today = 0;  // day number
};

// ---- days: whole day numbers as the program counts them (0 is 30/12/1899)

int DayOf(TDateTime value) {
    return static_cast<int>(std::floor(value.value));
}

std::string Iso(int day) {
    return IsoDate(TDateTime(day));
}

// The day with a time of day given in minutes after midnight.
std::string IsoStamp(int day, int minutes) {
    return IsoDateTime(TDateTime(day + minutes / 1440.0 + 0.5 / 86400.0));
}

constexpr const char* ZeroDate = "1899-12-30";

// ---- the rows

struct TCategory {
    std::string code, name;
    int words = 0;  // index into CategoryWords
    double popularity = 1;
};

struct TToy {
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

struct TMember {
    std::int64_t oid = 0;
    int number = 0;
    std::string branch, title, first, last, jobTitle, organisation, address, phone1, phone2;
    std::string savedBy;
    bool listByOrg = false;
    int joined = 0;
    int left = 0;  // day, 0 for a current member
    double activity = 1;
    std::string Name() const {
        if (listByOrg && !organisation.empty()) return organisation;
        std::string name = title.empty() ? "" : title + " ";
        return name + first + " " + last;
    }
};

struct TLoanRow {
    int toy = 0;     // index into the toys
    int member = 0;  // index into the members
    int borrowed = 0, returned = 0, due = 0;
};

// ---- making the library in memory

class TLibraryMaker {
  public:
    TLibraryMaker(const TOptions& options) : o_(options), random_(options.seed) {}

    void Make() {
        start_ = o_.today - static_cast<int>(std::lround(o_.sizes.years * 365.25));
        MakeBranches();
        MakeCategories();
        MakeMembers();
        MakeToys();
        MakeCurrentLoans();
        MakeHistory();
        MakeVisits();
    }

    void Write(sqlite3* db);

  private:
    std::int64_t NewOid(int day, int minutes) {
        for (;;) {
            const auto random = static_cast<std::uint16_t>(random_.Below(65535));
            const auto time = static_cast<std::uint16_t>(minutes * 65535 / 1440);
            const auto counter = static_cast<std::uint16_t>(counter_++ & 0xffff);
            const auto dayPart = static_cast<std::uint16_t>(day & 0xffff);
            const std::int64_t oid = ComposeOid(random, time, counter, dayPart);
            if (oids_.insert(oid).second) return oid;
        }
    }
    // Opening hours: 9:30 to 16:30.
    int OpeningMinute() { return random_.Between(9 * 60 + 30, 16 * 60 + 30); }
    std::string Volunteer() { return std::string(random_.Pick(Volunteers)); }
    // A library day: Sundays move to the Monday.
    static int OpenDay(int day) { return DayOfWeek(TDateTime(day)) == 1 ? day + 1 : day; }
    int DayBetween(int first, int last) {
        return last <= first ? first : random_.Between(first, last);
    }
    std::string RandomBranch() {
        const int b =
            branches[static_cast<std::size_t>(random_.Below(static_cast<int>(branches.size())))];
        return std::string(BranchWords[static_cast<std::size_t>(b)].code);
    }

    void MakeBranches();
    void MakeCategories();
    void MakeMembers();
    void MakeToys();
    void MakeCurrentLoans();
    void MakeHistory();
    void MakeVisits();
    int MemberFor(int borrowed, int returned);
    std::string Address(int branch);
    std::string Phone(const char* prefix) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", random_.Below(1000));
        return std::string(prefix) + digits;
    }

    const TOptions& o_;
    TRandom random_;
    std::uint32_t counter_ = 0x5a17;
    std::unordered_set<std::int64_t> oids_;
    int start_ = 0;

  public:
    std::vector<int> branches;  // indexes into BranchWords
    std::vector<TCategory> categories;
    std::vector<TMember> members;  // in order of joining; numbers follow that order
    std::vector<TToy> toys;
    std::vector<TLoanRow> loans;    // out now
    std::vector<TLoanRow> history;  // returned
    struct TVisitRow {
        int member, day;
    };
    std::vector<TVisitRow> visits;
};

void TLibraryMaker::MakeBranches() {
    const int count = std::clamp(o_.sizes.branches, 1, static_cast<int>(BranchWords.size()));
    for (int i = 0; i < count; ++i) branches.push_back(i);
}

void TLibraryMaker::MakeCategories() {
    const int count = std::clamp(o_.sizes.categories, 1, static_cast<int>(CategoryWords.size()));
    for (int i = 0; i < count; ++i) {
        const TCategoryWords& words = CategoryWords[static_cast<std::size_t>(i)];
        categories.push_back(
            {std::string(words.code), std::string(words.name), i, 0.4 + 1.2 * random_.Unit()});
    }
}

std::string TLibraryMaker::Address(int branch) {
    const TBranchWords& where = BranchWords[static_cast<std::size_t>(branch)];
    return std::to_string(random_.Between(1, 180)) + " " + std::string(random_.Pick(Streets)) +
           ", " + std::string(where.town) + " " + std::string(where.postcode) + " " +
           std::to_string(random_.Between(1, 9)) + static_cast<char>('A' + random_.Below(26)) +
           static_cast<char>('A' + random_.Below(26));
}

void TLibraryMaker::MakeMembers() {
    const int count = o_.sizes.members;
    // A tenth of the members were there before the history begins; the rest join day by day, a
    // couple of them today.
    std::vector<int> joined;
    for (int i = 0; i < count; ++i) {
        if (i < count / 10)
            joined.push_back(DayBetween(start_ - 365, start_));
        else if (i < count / 10 + 2)
            joined.push_back(o_.today);
        else
            joined.push_back(OpenDay(DayBetween(start_, o_.today)));
    }
    std::sort(joined.begin(), joined.end());
    for (int i = 0; i < count; ++i) {
        TMember m;
        m.number = i + 1;
        m.joined = std::min(joined[static_cast<std::size_t>(i)], o_.today);
        m.branch = RandomBranch();
        const int roll = random_.Below(100);
        const bool female = roll < 68;
        m.title = roll < 45 ? "Mrs" : roll < 65 ? "Ms" : roll < 68 ? "Dr" : roll < 95 ? "Mr" : "";
        m.first = std::string(female ? random_.Pick(FemaleNames) : random_.Pick(MaleNames));
        m.last = std::string(random_.Pick(LastNames));
        if (random_.Chance(0.03)) {
            m.organisation = std::string(random_.Pick(Organisations));
            m.jobTitle = random_.Chance(0.5) ? "Manager" : "Play leader";
            m.listByOrg = true;
        }
        int branchIndex = 0;
        for (std::size_t b = 0; b < BranchWords.size(); ++b)
            if (BranchWords[b].code == m.branch) branchIndex = static_cast<int>(b);
        m.address = Address(branchIndex);
        m.phone1 = Phone("01632 960");
        if (random_.Chance(0.6)) m.phone2 = Phone("07700 900");
        // A third of those who joined over a year ago have left since.
        if (m.joined < o_.today - 365 && random_.Chance(0.33))
            m.left = OpenDay(DayBetween(m.joined + 180, o_.today - 1));
        if (m.left > o_.today) m.left = 0;
        m.activity = 0.2 + 0.8 * random_.Unit();
        m.savedBy = Volunteer();
        m.oid = NewOid(m.left ? m.left : m.joined, OpeningMinute());
        members.push_back(std::move(m));
    }
}

void TLibraryMaker::MakeToys() {
    // The categories share the toys by their popularity; within a category the numbers run from
    // 1, and one toy in ten has a second copy.
    double total = 0;
    for (const TCategory& c : categories) total += c.popularity;
    const int wanted = o_.sizes.toys;
    std::vector<int> perCategory;
    int given = 0;
    for (const TCategory& c : categories) {
        int n = static_cast<int>(wanted * c.popularity / total);
        perCategory.push_back(n);
        given += n;
    }
    for (std::size_t i = 0; given < wanted; i = (i + 1) % perCategory.size(), ++given)
        ++perCategory[i];

    // The days the toys were bought: a stock bought when the library opened, then day by day,
    // with a few bought today.
    std::vector<int> bought;
    for (int i = 0; i < wanted; ++i) {
        if (i < wanted / 8)
            bought.push_back(DayBetween(start_ - 180, start_));
        else if (i < wanted / 8 + 3)
            bought.push_back(o_.today);
        else
            bought.push_back(OpenDay(DayBetween(start_, o_.today)));
    }
    // Shuffled so that every category gets old and new toys.
    for (int i = wanted - 1; i > 0; --i)
        std::swap(bought[static_cast<std::size_t>(i)],
                  bought[static_cast<std::size_t>(random_.Below(i + 1))]);

    std::size_t next = 0;
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const TCategory& category = categories[c];
        const TCategoryWords& words = CategoryWords[static_cast<std::size_t>(category.words)];
        int item = 0;
        for (int made = 0; made < perCategory[c];) {
            ++item;
            const int copies = random_.Chance(0.1) && made + 1 < perCategory[c] ? 2 : 1;
            const std::string thing(random_.Pick(words.things));
            const std::string name = std::string(random_.Pick(ToyAdjectives)) + " " + thing;
            const std::string maker(random_.Pick(Makers));
            for (int copy = 1; copy <= copies; ++copy, ++made) {
                TToy t;
                char stored[32];
                std::snprintf(stored, sizeof stored, "%-3s%04d/%02d", category.code.c_str(), item,
                              copy);
                t.number = stored;
                t.user = category.code + std::to_string(item) + "/" + std::to_string(copy);
                t.category = static_cast<int>(c);
                t.name = name;
                t.maker = maker;
                t.acquired = std::min(bought[next++], o_.today);
                t.branch = RandomBranch();
                const bool donated = random_.Chance(0.2) && t.acquired != o_.today;
                t.how.assign(1, donated ? 'D' : 'P');
                t.from = donated ? "Donated" : std::string(random_.Pick(Shops));
                // Prices in whole pence, kept in ten-thousandths of a pound.
                const int pence = random_.Between(499, 12999);
                t.price = static_cast<std::int64_t>(pence) * 100;
                t.discount = donated ? 0 : static_cast<std::int64_t>(pence * 9 / 10) * 100;
                if (random_.Chance(0.05)) t.maintenance = random_.Between(100, 1500) * 100;
                const int hire[] = {0, 0, 5000, 5000, 10000, 20000};
                t.hire = hire[random_.Below(6)];
                // Older toys wear out: a quarter of those over five years old are written off.
                if (t.acquired < o_.today - 5 * 365 && random_.Chance(0.25))
                    t.writtenOff = OpenDay(DayBetween(t.acquired + 365, o_.today - 1));
                if (t.writtenOff > o_.today) t.writtenOff = 0;
                t.popularity = category.popularity * (0.3 + 1.4 * random_.Unit());
                t.savedBy = Volunteer();
                t.oid = NewOid(t.writtenOff ? t.writtenOff : t.acquired, OpeningMinute());
                toys.push_back(std::move(t));
            }
        }
    }
}

// A member on the day of borrowing who had not left by the day of returning; the busier members
// more often. Members are in order of joining, so those who had joined are a leading part.
int TLibraryMaker::MemberFor(int borrowed, int returned) {
    const auto joinedBy =
        std::upper_bound(members.begin(), members.end(), borrowed,
                         [](int day, const TMember& m) { return day < m.joined; });
    const int count = static_cast<int>(joinedBy - members.begin());
    auto fits = [&](const TMember& m) { return m.left == 0 || m.left >= returned; };
    for (int attempt = 0; attempt < 400 && count > 0; ++attempt) {
        const int i = random_.Below(count);
        const TMember& m = members[static_cast<std::size_t>(i)];
        if (fits(m) && random_.Chance(m.activity)) return i;
    }
    for (int i = count - 1; i >= 0; --i)
        if (fits(members[static_cast<std::size_t>(i)])) return i;
    return -1;
}

void TLibraryMaker::MakeCurrentLoans() {
    // Toys in stock bought at least a day ago; most are due back within the fortnight, some are
    // overdue.
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(toys.size()); ++i)
        if (toys[static_cast<std::size_t>(i)].writtenOff == 0 &&
            toys[static_cast<std::size_t>(i)].acquired < o_.today - 1)
            candidates.push_back(i);
    for (int i = static_cast<int>(candidates.size()) - 1; i > 0; --i)
        std::swap(candidates[static_cast<std::size_t>(i)],
                  candidates[static_cast<std::size_t>(random_.Below(i + 1))]);
    const int count = std::min(o_.sizes.loans, static_cast<int>(candidates.size()));
    for (int k = 0; k < count; ++k) {
        TToy& toy = toys[static_cast<std::size_t>(candidates[static_cast<std::size_t>(k)])];
        const bool overdue = random_.Chance(0.15);
        int borrowed = overdue ? o_.today - random_.Between(15, 70) : o_.today - random_.Below(14);
        borrowed = std::max(borrowed, toy.acquired + 1);
        if (DayOfWeek(TDateTime(borrowed)) == 1) borrowed = std::min(borrowed + 1, o_.today);
        const int member = MemberFor(borrowed, o_.today + 1);
        if (member < 0) continue;
        toy.onLoanFrom = borrowed;
        ++toy.timesBorrowed;
        loans.push_back(
            {candidates[static_cast<std::size_t>(k)], member, borrowed, 0, borrowed + 14});
    }
    std::sort(loans.begin(), loans.end(),
              [](const TLoanRow& a, const TLoanRow& b) { return a.borrowed < b.borrowed; });
}

void TLibraryMaker::MakeHistory() {
    // Each toy's loans follow one another between the day it was bought (or the history began)
    // and the day it was written off, went out again or today. The loans are shared among the
    // toys by their popularity and the days each was in stock, no toy holding more than one loan
    // in 24 days on average.
    struct TSpan {
        int first = 0, last = 0;
    };
    std::vector<TSpan> spans(toys.size());
    std::vector<double> weight(toys.size());
    std::vector<int> capacity(toys.size());
    double totalWeight = 0;
    for (std::size_t i = 0; i < toys.size(); ++i) {
        const TToy& t = toys[i];
        TSpan s{std::max(t.acquired + 1, start_), o_.today};
        if (t.writtenOff) s.last = std::min(s.last, t.writtenOff - 1);
        if (t.onLoanFrom) s.last = std::min(s.last, t.onLoanFrom - 1);
        spans[i] = s;
        const int days = std::max(0, s.last - s.first + 1);
        capacity[i] = days / 24;
        weight[i] = capacity[i] > 0 ? t.popularity * days : 0;
        totalWeight += weight[i];
    }
    // Shared out by weight, the largest remainders first; what a full toy cannot take goes to the
    // others.
    std::vector<int> count(toys.size(), 0);
    int left = o_.sizes.history;
    for (int round = 0; round < 20 && left > 0 && totalWeight > 0; ++round) {
        std::vector<std::pair<double, std::size_t>> remainders;
        int given = 0;
        const int toGive = left;
        for (std::size_t i = 0; i < toys.size(); ++i) {
            if (weight[i] <= 0) continue;
            const double share = toGive * weight[i] / totalWeight;
            int n = static_cast<int>(share);
            n = std::min(n, capacity[i] - count[i]);
            count[i] += n;
            given += n;
            remainders.push_back({share - std::floor(share), i});
        }
        left -= given;
        std::stable_sort(remainders.begin(), remainders.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [fraction, i] : remainders) {
            if (left == 0) break;
            if (count[i] < capacity[i]) {
                ++count[i];
                --left;
            }
        }
        totalWeight = 0;
        for (std::size_t i = 0; i < toys.size(); ++i) {
            if (count[i] >= capacity[i]) weight[i] = 0;
            totalWeight += weight[i];
        }
    }
    if (left > 0)
        std::cerr << "playdex_generate_library: the toys have room for " << o_.sizes.history - left
                  << " loans only\n";

    history.reserve(static_cast<std::size_t>(o_.sizes.history));
    for (std::size_t i = 0; i < toys.size(); ++i) {
        const int n = count[i];
        if (n == 0) continue;
        const TSpan s = spans[i];
        const int days = s.last - s.first + 1;
        // How long each loan is out: two weeks, or one or three; one in six comes back late.
        std::vector<int> loanDays(static_cast<std::size_t>(n)),
            dueDays(static_cast<std::size_t>(n));
        long long busy = 0;
        for (int k = 0; k < n; ++k) {
            const int roll = random_.Below(10);
            const int due = roll < 2 ? 7 : roll < 9 ? 14 : 21;
            int out = random_.Chance(1.0 / 6)
                          ? due + 1 + static_cast<int>(-std::log(1 - random_.Unit()) * 6)
                          : random_.Between(std::max(1, due - 7), due);
            out = std::min(out, due + 60);
            dueDays[static_cast<std::size_t>(k)] = due;
            loanDays[static_cast<std::size_t>(k)] = out;
            busy += out;
        }
        if (busy > days) {
            for (int& out : loanDays)
                out = std::max(0, static_cast<int>(out * static_cast<double>(days) / busy) - 1);
            busy = std::accumulate(loanDays.begin(), loanDays.end(), 0LL);
        }
        // The days in stock between loans, cut at random.
        const long long idle = days - busy;
        std::vector<double> gaps(static_cast<std::size_t>(n) + 1);
        double gapTotal = 0;
        for (double& g : gaps) gapTotal += (g = -std::log(1 - random_.Unit()) + 1e-9);
        int day = s.first;
        for (int k = 0; k < n; ++k) {
            day += static_cast<int>(idle * gaps[static_cast<std::size_t>(k)] / gapTotal);
            const int borrowed = day;
            const int returned = std::min(borrowed + loanDays[static_cast<std::size_t>(k)], s.last);
            day = returned;
            const int member = MemberFor(borrowed, returned);
            if (member < 0) continue;
            history.push_back({static_cast<int>(i), member, borrowed, returned,
                               borrowed + dueDays[static_cast<std::size_t>(k)]});
            ++toys[i].timesBorrowed;
        }
    }
    // In the order the loans came back, as the desk would have written them.
    std::stable_sort(history.begin(), history.end(),
                     [](const TLoanRow& a, const TLoanRow& b) { return a.returned < b.returned; });
}

void TLibraryMaker::MakeVisits() {
    // A visit is a member at the desk on a day: the days they borrowed or returned a toy.
    std::vector<std::uint64_t> pairs;
    pairs.reserve(history.size() * 2 + loans.size());
    auto key = [](int member, int day) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(day)) << 32) |
               static_cast<std::uint32_t>(member);
    };
    for (const TLoanRow& l : history) {
        pairs.push_back(key(l.member, l.borrowed));
        pairs.push_back(key(l.member, l.returned));
    }
    for (const TLoanRow& l : loans) pairs.push_back(key(l.member, l.borrowed));
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    // The most recent visits are all kept, so this week's and this month's are there; earlier
    // ones are picked at random.
    const std::size_t wanted = std::min(pairs.size(), static_cast<std::size_t>(o_.sizes.visits));
    std::vector<std::uint64_t> chosen;
    std::size_t recent = 0;
    while (recent < pairs.size() &&
           static_cast<int>(pairs[pairs.size() - 1 - recent] >> 32) > o_.today - 31 &&
           recent < wanted / 10)
        ++recent;
    chosen.assign(pairs.end() - static_cast<std::ptrdiff_t>(recent), pairs.end());
    pairs.resize(pairs.size() - recent);
    for (std::size_t i = pairs.size(); i > 1; --i)
        std::swap(pairs[i - 1],
                  pairs[static_cast<std::size_t>(random_.Below(static_cast<int>(i)))]);
    chosen.insert(
        chosen.end(), pairs.begin(),
        pairs.begin() + static_cast<std::ptrdiff_t>(std::min(pairs.size(), wanted - recent)));
    std::sort(chosen.begin(), chosen.end());
    for (std::uint64_t k : chosen)
        visits.push_back({static_cast<int>(k & 0xffffffffu), static_cast<int>(k >> 32)});
}

// ---- writing

class TInsert {
  public:
    TInsert(sqlite3* db, const std::string& table, const std::vector<std::string>& columns)
        : db_(db) {
        std::string names, marks;
        for (const auto& c : columns) {
            names += (names.empty() ? "" : ", ") + c;
            marks += marks.empty() ? "?" : ", ?";
        }
        const std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~TInsert() { sqlite3_finalize(statement_); }
    TInsert& Text(const std::string& value) {
        sqlite3_bind_text(statement_, ++index_, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    TInsert& Int(std::int64_t value) {
        sqlite3_bind_int64(statement_, ++index_, value);
        return *this;
    }
    TInsert& Null() {
        sqlite3_bind_null(statement_, ++index_);
        return *this;
    }
    void Run() {
        if (sqlite3_step(statement_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        index_ = 0;
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int index_ = 0;
};

void Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "failed";
        sqlite3_free(message);
        throw std::runtime_error(sql + ": " + text);
    }
}

// The fine for a late toy: 20p a day up to £5, in ten-thousandths; a few are let off.
std::int64_t FineFor(int daysLate, TRandom& random) {
    if (daysLate <= 0 || random.Chance(0.2)) return 0;
    return std::min(daysLate * 2000, 50000);
}

void TLibraryMaker::Write(sqlite3* db) {
    auto stamp = [this](int day) { return IsoStamp(day, OpeningMinute()); };

    {
        TInsert row(db, "Branch",
                    {"Oid", "SaveTimeStamp", "SavedByUser", "Code", "Name", "Address", "Phone1",
                     "ContactName"});
        for (int b : branches) {
            const TBranchWords& w = BranchWords[static_cast<std::size_t>(b)];
            const int day = start_ - 400;
            row.Int(NewOid(day, 600))
                .Text(stamp(day))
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
    {
        TInsert row(db, "ToyCategory",
                    {"Oid", "SaveTimeStamp", "SavedByUser", "Category", "Name", "Notes"});
        for (const TCategory& c : categories) {
            const int day = start_ - 390;
            row.Int(NewOid(day, 600))
                .Text(stamp(day))
                .Text("admin")
                .Text(c.code)
                .Text(c.name)
                .Text("")
                .Run();
        }
    }
    {
        TInsert row(db, "Members",
                    {"Oid", "SaveTimeStamp", "SavedByUser", "MemNum", "Branch", "Name", "Title",
                     "FirstName", "LastName", "JobTitle", "Organisation", "Address", "Phone1",
                     "Phone2", "Joined", "ListByOrg", "DateLeft"});
        for (const TMember& m : members)
            row.Int(m.oid)
                .Text(stamp(m.left ? m.left : m.joined))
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
    {
        // The children: up to five for a member who is no organisation, born around the time
        // the family joined.
        TInsert row(db, "Children",
                    {"Oid", "SaveTimeStamp", "SavedByUser", "MemNum", "Name", "DateOfBirth", "Sex",
                     "Notes"});
        std::vector<int> perMember(members.size(), 0);
        for (int made = 0, guard = 0; made < o_.sizes.children && guard < o_.sizes.children * 20;
             ++guard) {
            const int i = random_.Below(static_cast<int>(members.size()));
            const TMember& m = members[static_cast<std::size_t>(i)];
            if (m.listByOrg || perMember[static_cast<std::size_t>(i)] >= 5) continue;
            ++perMember[static_cast<std::size_t>(i)];
            ++made;
            const bool girl = random_.Chance(0.5);
            const int born = std::min(o_.today - 30, m.joined - random_.Between(-3 * 365, 6 * 365));
            const std::string first(girl ? random_.Pick(FemaleNames) : random_.Pick(MaleNames));
            row.Int(NewOid(m.joined, OpeningMinute()))
                .Text(stamp(m.joined))
                .Text(m.savedBy)
                .Int(m.number)
                .Text(first + " " + m.last)
                .Text(Iso(born))
                .Text(girl ? "F" : "M");
            if (random_.Chance(0.05))
                row.Text(std::string(random_.Pick(ChildNotes)));
            else
                row.Null();
            row.Run();
        }
    }
    {
        // A year's fee from each anniversary of joining while the member stayed.
        TInsert row(db, "MemberFee",
                    {"Oid", "SaveTimeStamp", "SavedByUser", "MemberOid", "FeeAmount",
                     "FeeAmountCur", "DateStart", "DateEnd", "Notes"});
        for (const TMember& m : members) {
            const int until = m.left ? m.left : o_.today;
            for (int from = std::max(m.joined, start_); from <= until; from += 365) {
                // From £15 when the history begins to £25 now, in steps of 50p; half for a
                // concession.
                const bool concession = random_.Chance(0.15);
                const int span = std::max(1, o_.today - start_);
                const int pence = 1500 + (1000 * (from - start_) / span) / 50 * 50;
                const std::int64_t amount =
                    static_cast<std::int64_t>(concession ? pence / 2 : pence) * 100;
                row.Int(NewOid(from, OpeningMinute()))
                    .Text(stamp(from))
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
    {
        TInsert row(db, "Toys",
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
        for (const TToy& t : toys)
            row.Int(t.oid)
                .Text(stamp(t.writtenOff ? t.writtenOff : t.acquired))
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
    {
        TInsert row(
            db, "ToyLoan",
            {"Oid", "SaveTimeStamp", "SavedByUser", "ToyNum", "MemNum", "Borrowed", "DueBack"});
        for (const TLoanRow& l : loans) {
            const int minute = OpeningMinute();
            row.Int(NewOid(l.borrowed, minute))
                .Text(IsoStamp(l.borrowed, minute))
                .Text(Volunteer())
                .Text(toys[static_cast<std::size_t>(l.toy)].number)
                .Int(members[static_cast<std::size_t>(l.member)].number)
                .Text(Iso(l.borrowed))
                .Text(Iso(l.due))
                .Run();
        }
    }
    {
        TInsert row(db, "History",
                    {"Oid", "SaveTimeStamp", "SavedByUser", "ToyNum", "MemNum", "Borrowed",
                     "Returned", "DaysOverdue", "FinePaid", "FinePaidCur", "Branch"});
        for (const TLoanRow& l : history) {
            const TMember& m = members[static_cast<std::size_t>(l.member)];
            const int minute = OpeningMinute();
            const int late = l.returned - l.due;
            const std::int64_t fine = FineFor(late, random_);
            row.Int(NewOid(l.returned, minute))
                .Text(IsoStamp(l.returned, minute))
                .Text(Volunteer())
                .Text(toys[static_cast<std::size_t>(l.toy)].number)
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
    {
        TInsert row(db, "Visit",
                    {"Oid", "SaveTimeStamp", "SavedByUser", "VisitDate", "MemNum", "Branch"});
        for (const TVisitRow& v : visits) {
            const TMember& m = members[static_cast<std::size_t>(v.member)];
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
}

// ---- the command line

[[noreturn]] void Usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "playdex_generate_library: " << problem << "\n";
    std::cerr << "Usage: playdex_generate_library --out FILE [--size large|small] [--scale X]\n"
                 "                                [--seed N] [--today YYYY-MM-DD]\n";
    std::exit(2);
}

TOptions ReadOptions(int argc, char** argv) {
    TOptions options;
    options.today = DayOf(Today());
    double scale = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--out") {
            options.out = value();
        } else if (arg == "--size") {
            const std::string size = value();
            if (size == "large")
                options.sizes = Large();
            else if (size == "small")
                options.sizes = Small();
            else
                Usage("--size is large or small, not \"" + size + "\"");
        } else if (arg == "--scale") {
            const std::string text = value();
            try {
                scale = std::stod(text);
            } catch (const std::exception&) {
                scale = 0;
            }
            if (!(scale > 0 && scale <= 100))
                Usage("--scale needs a number above 0, not \"" + text + "\"");
        } else if (arg == "--seed") {
            const std::string text = value();
            try {
                options.seed = std::stoull(text);
            } catch (const std::exception&) {
                Usage("--seed needs a whole number, not \"" + text + "\"");
            }
        } else if (arg == "--today") {
            const std::string text = value();
            TDateTime day;
            if (text.size() != 10 || !ParseIso(text, day))
                Usage("--today needs YYYY-MM-DD, not \"" + text + "\"");
            options.today = DayOf(day);
        } else if (arg == "--help" || arg == "-h") {
            Usage("");
        } else {
            Usage("unknown option \"" + arg + "\"");
        }
    }
    if (options.out.empty()) Usage("--out is needed");
    options.sizes = Scaled(options.sizes, scale);
    return options;
}

std::int64_t Count(sqlite3* db, const std::string& table) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &statement, nullptr);
    std::int64_t count =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return count;
}

int Run(int argc, char** argv) {
    const TOptions options = ReadOptions(argc, argv);
    const auto started = std::chrono::steady_clock::now();

    TLibraryMaker library(options);
    library.Make();

    // The file is made anew by the program's own database creation: every table and index.
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(options.out.string() + suffix, ignored);
    if (!options.out.parent_path().empty())
        fs::create_directories(options.out.parent_path(), ignored);
    CreateDatabaseFile(options.out);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(options.out.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("Cannot open " + options.out.string());
    try {
        // Speed while the rows go in: the file is thrown away if this fails half way.
        Exec(db, "PRAGMA journal_mode=OFF");
        Exec(db, "PRAGMA synchronous=OFF");
        Exec(db, "PRAGMA cache_size=-400000");
        Exec(db, "PRAGMA temp_store=MEMORY");
        Exec(db, "BEGIN");
        library.Write(db);
        Exec(db, "COMMIT");
        Exec(db, "ANALYZE");
        Exec(db, "PRAGMA journal_mode=DELETE");
    } catch (...) {
        sqlite3_close(db);
        fs::remove(options.out, ignored);
        throw;
    }

    const auto took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("Library %s (today %s, seed %llu)\n", options.out.c_str(),
                Iso(options.today).c_str(), static_cast<unsigned long long>(options.seed));
    for (const char* table : {"Branch", "ToyCategory", "Toys", "Members", "Children", "MemberFee",
                              "ToyLoan", "History", "Visit"})
        std::printf("  %-12s %10lld rows\n", table, static_cast<long long>(Count(db, table)));
    sqlite3_close(db);
    std::printf("  %.1f MB, made in %.1f s\n",
                static_cast<double>(fs::file_size(options.out)) / (1024.0 * 1024.0), took);
    return 0;
}

}  // namespace
}  // namespace playdex::bench

int main(int argc, char** argv) {
    try {
        return playdex::bench::Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "playdex_generate_library: " << e.what() << "\n";
        return 1;
    }
}
