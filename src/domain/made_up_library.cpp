/*
 * Invents a whole toy library of believable size and habits, held in memory as rows of branches,
 * categories, members, toys, loans, history and visits. Make runs the steps in order, each drawing
 * on the lists filled before it, with dates kept as whole day numbers. Rows refer to one another
 * by position in those lists, so a list must not be reordered once others point into it. Draws
 * come from one generator seeded from the options, so adding, removing or moving a draw changes
 * what is made after it.
 */
#include "domain/made_up_library.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "base/date_time.h"
#include "db/oid.h"
#include "domain/made_up_library_words.h"

namespace playdex {

using namespace made_up;

// The figures are matched to the fields by position, so a field added in the middle of
// TMadeUpLibrarySizes shifts the ones after it.
TMadeUpLibrarySizes LargeMadeUpLibrary() {
    return {20000, 40, 5000, 4, 10000, 1000000, 15, 200000, 3000};
}

TMadeUpLibrarySizes SmallMadeUpLibrary() {
    return {200, 12, 60, 2, 100, 1500, 1, 1000, 30};
}

TMadeUpLibrarySizes ScaledMadeUpLibrary(TMadeUpLibrarySizes sizes, double scale) {
    auto times = [scale](int count) {
        // Rounds to the nearest whole number but never below 1: 30 at a scale of 0.01 is 0.3,
        // which rounds to 0 and becomes 1.
        return std::max(1, static_cast<int>(std::llround(count * scale)));
    };
    sizes.toys = times(sizes.toys);
    sizes.members = times(sizes.members);
    sizes.children = times(sizes.children);
    sizes.history = times(sizes.history);
    sizes.visits = times(sizes.visits);
    // Must come after the toys are scaled, since the limit is half of the new number of toys. With
    // a single toy the limit is 0, so no loans are asked for.
    sizes.loans = std::min(times(sizes.loans), sizes.toys / 2);
    return sizes;
}

const std::vector<std::string>& MadeUpLibraryTables() {
    static const std::vector<std::string> tables = {"Branch",   "ToyCategory", "Members",
                                                    "Children", "MemberFee",   "Toys",
                                                    "ToyLoan",  "History",     "Visit"};
    return tables;
}

TMadeUpLibrary::TMadeUpLibrary(TMadeUpLibraryOptions options)
    : o_(options), random_(options.seed) {}

// Toys and members need branches, toys also need categories, current loans need both toys and
// members, and history must know which toys are out before it places older loans. The steps add to
// the lists without emptying them, so this is to be run once per object.
void TMadeUpLibrary::Make() {
    // The first day of the history: 1 year goes back 365 days (365.25 rounded) and 15 years go
    // back 5479.
    start_ = o_.today - static_cast<int>(std::lround(o_.sizes.years * 365.25));
    MakeBranches();
    MakeCategories();
    MakeMembers();
    MakeToys();
    MakeCurrentLoans();
    MakeHistory();
    MakeVisits();
}

std::string TMadeUpLibrary::TMemberRow::Name() const {
    if (listByOrg && !organisation.empty()) return organisation;
    std::string name = title.empty() ? "" : title + " ";
    return name + first + " " + last;
}

// Packs a random part, the time of day, a running counter and the day into one id. The time is
// scaled from minutes to 16 bits, so noon, 720 minutes, becomes 32767. An id already given out is
// refused by the set and the loop tries again with a new random part and counter.
std::int64_t TMadeUpLibrary::NewOid(int day, int minutes) {
    for (;;) {
        const auto random = static_cast<std::uint16_t>(random_.Below(65535));
        const auto time = static_cast<std::uint16_t>(minutes * 65535 / 1440);
        const auto counter = static_cast<std::uint16_t>(counter_++ & 0xffff);
        const auto dayPart = static_cast<std::uint16_t>(day & 0xffff);
        const std::int64_t oid = ComposeOid(random, time, counter, dayPart);
        if (oids_.insert(oid).second) return oid;
    }
}

std::string TMadeUpLibrary::Volunteer() {
    return std::string(random_.Pick(Volunteers));
}

// Moves the first day of the week on to the next day. The result can therefore lie one day past
// the range the caller drew from, which is why callers check it against today.
int TMadeUpLibrary::OpenDay(int day) {
    return DayOfWeek(TDateTime(day)) == 1 ? day + 1 : day;
}

std::string TMadeUpLibrary::RandomBranch() {
    // branches_ holds positions in BranchWords, not codes, so the pick is looked up there.
    const int b =
        branches_[static_cast<std::size_t>(random_.Below(static_cast<int>(branches_.size())))];
    return std::string(BranchWords[static_cast<std::size_t>(b)].code);
}

std::string TMadeUpLibrary::Phone(const char* prefix) {
    char digits[8];
    // Padded to three digits, so 7 becomes "007" and the number keeps its length.
    std::snprintf(digits, sizeof digits, "%03d", random_.Below(1000));
    return std::string(prefix) + digits;
}

void TMadeUpLibrary::MakeBranches() {
    // At least one branch is made, since RandomBranch needs something to pick from, and no more
    // than there are words for.
    const int count = std::clamp(o_.sizes.branches, 1, static_cast<int>(BranchWords.size()));
    for (int i = 0; i < count; ++i) branches_.push_back(i);
}

void TMadeUpLibrary::MakeCategories() {
    const int count = std::clamp(o_.sizes.categories, 1, static_cast<int>(CategoryWords.size()));
    for (int i = 0; i < count; ++i) {
        const TCategoryWords& words = CategoryWords[static_cast<std::size_t>(i)];
        // The third value is the position in CategoryWords, from which MakeToys later takes its
        // things. The last is the popularity, from 0.4 to 1.6, which steers both how many toys the
        // category gets and how often they are borrowed.
        categories_.push_back(
            {std::string(words.code), std::string(words.name), i, 0.4 + 1.2 * random_.Unit()});
    }
}

std::string TMadeUpLibrary::Address(int branch) {
    const TBranchWords& where = BranchWords[static_cast<std::size_t>(branch)];
    return std::to_string(random_.Between(1, 180)) + " " + std::string(random_.Pick(Streets)) +
           ", " + std::string(where.town) + " " + std::string(where.postcode) + " " +
           std::to_string(random_.Between(1, 9)) + static_cast<char>('A' + random_.Below(26)) +
           static_cast<char>('A' + random_.Below(26));
}

void TMadeUpLibrary::MakeMembers() {
    const int count = o_.sizes.members;
    // A tenth of the members were there before the history begins; the rest join day by day, a
    // couple of them today.
    std::vector<int> joined;
    // Of 200 members, 20 joined in the year before the start, 2 today and 178 in between.
    for (int i = 0; i < count; ++i) {
        if (i < count / 10)
            joined.push_back(DayBetween(start_ - 365, start_));
        else if (i < count / 10 + 2)
            joined.push_back(o_.today);
        else
            joined.push_back(OpenDay(DayBetween(start_, o_.today)));
    }
    // Member numbers must rise with the joining day, and MemberFor searches the finished list by
    // that day, so it has to be in order.
    std::sort(joined.begin(), joined.end());
    for (int i = 0; i < count; ++i) {
        TMemberRow m;
        m.number = i + 1;
        // OpenDay may have moved today to tomorrow. Cutting back after the sort cannot disturb the
        // order.
        m.joined = std::min(joined[static_cast<std::size_t>(i)], o_.today);
        m.branch = RandomBranch();
        // One roll decides both title and list of first names so that they agree: below 45 is Mrs,
        // 45 to 64 Ms, 65 to 67 Dr, 68 to 94 Mr and the rest have no title. Rolls below 68 take a
        // female name.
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
        // Finds the position of the member's branch again from its code, so that the address has
        // the town and postcode of that branch.
        int branchIndex = 0;
        for (std::size_t b = 0; b < BranchWords.size(); ++b)
            if (BranchWords[b].code == m.branch) branchIndex = static_cast<int>(b);
        m.address = Address(branchIndex);
        m.phone1 = Phone("01632 960");
        if (random_.Chance(0.6)) m.phone2 = Phone("07700 900");
        // A third of those who joined over a year ago have left since.
        if (m.joined < o_.today - 365 && random_.Chance(0.33))
            m.left = OpenDay(DayBetween(m.joined + 180, o_.today - 1));
        // OpenDay can turn yesterday into today but the range ends there; a leaving day in the
        // future would count as not having left, which is what 0 means.
        if (m.left > o_.today) m.left = 0;
        // Kept at 0.2 or above, so that each member has a real chance of being accepted by the
        // draw in MemberFor.
        m.activity = 0.2 + 0.8 * random_.Unit();
        m.savedBy = Volunteer();
        // The id carries the day of the latest event, leaving if there was one and otherwise
        // joining.
        m.oid = NewOid(m.left ? m.left : m.joined, OpeningMinute());
        members_.push_back(std::move(m));
    }
}

void TMadeUpLibrary::MakeToys() {
    // The categories share the toys by their popularity; within a category the numbers run from
    // 1, and one toy in ten has a second copy.
    double total = 0;
    for (const TCategoryRow& c : categories_) total += c.popularity;
    const int wanted = o_.sizes.toys;
    std::vector<int> perCategory;
    int given = 0;
    for (const TCategoryRow& c : categories_) {
        // Cut down to a whole number, so the shares can fall short of the wanted total but not
        // pass it. Ten toys over three equally popular categories give 3 each, and the loop below
        // hands the tenth to the first category.
        int n = static_cast<int>(wanted * c.popularity / total);
        perCategory.push_back(n);
        given += n;
    }
    for (std::size_t i = 0; given < wanted; i = (i + 1) % perCategory.size(), ++given)
        ++perCategory[i];

    // The days the toys were bought: a stock bought when the library opened, then day by day,
    // with a few bought today.
    std::vector<int> bought;
    // Of 200 toys, 25 are opening stock, 3 are bought today and 172 come in between.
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

    // Runs on across the categories. The shares add up to the wanted number, which is also the
    // length of bought, so each toy takes its own day and the index stays in range.
    std::size_t next = 0;
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        const TCategoryRow& category = categories_[c];
        const TCategoryWords& words = CategoryWords[static_cast<std::size_t>(category.words)];
        int item = 0;
        for (int made = 0; made < perCategory[c];) {
            ++item;
            // A second copy is made only if the category still has room for it; otherwise its
            // share would be exceeded and bought would run out before the last toy.
            const int copies = random_.Chance(0.1) && made + 1 < perCategory[c] ? 2 : 1;
            const std::string thing(random_.Pick(words.things));
            const std::string name = std::string(random_.Pick(ToyAdjectives)) + " " + thing;
            const std::string maker(random_.Pick(Makers));
            for (int copy = 1; copy <= copies; ++copy, ++made) {
                TToyRow t;
                char stored[32];
                // The stored number pads the code to 3 characters, the item to 4 digits and the
                // copy to 2, while the number shown to users has no padding. Code "AB", item 7,
                // copy 1 is stored as "AB 0007/01" and shown as "AB7/1".
                std::snprintf(stored, sizeof stored, "%-3s%04d/%02d", category.code.c_str(), item,
                              copy);
                t.number = stored;
                t.user = category.code + std::to_string(item) + "/" + std::to_string(copy);
                t.category = static_cast<int>(c);
                t.name = name;
                t.maker = maker;
                // Copies share name and maker, but each has its own purchase day, branch, price
                // and hire charge.
                t.acquired = std::min(bought[next++], o_.today);
                t.branch = RandomBranch();
                const bool donated = random_.Chance(0.2) && t.acquired != o_.today;
                t.how.assign(1, donated ? 'D' : 'P');
                t.from = donated ? "Donated" : std::string(random_.Pick(Shops));
                // Prices in whole pence, kept in ten-thousandths of a pound.
                const int pence = random_.Between(499, 12999);
                t.price = static_cast<std::int64_t>(pence) * 100;
                // Nine tenths of the price, cut to whole pence before scaling: 499 pence gives
                // 449, stored as 44900. Donated toys get 0.
                t.discount = donated ? 0 : static_cast<std::int64_t>(pence * 9 / 10) * 100;
                if (random_.Chance(0.05)) t.maintenance = random_.Between(100, 1500) * 100;
                // Repeated entries set the odds: two toys in six are free to hire, two cost 5000,
                // one 10000 and one 20000, in ten-thousandths.
                const int hire[] = {0, 0, 5000, 5000, 10000, 20000};
                t.hire = hire[random_.Below(6)];
                // Older toys wear out: a quarter of those over five years old are written off.
                if (t.acquired < o_.today - 5 * 365 && random_.Chance(0.25))
                    t.writtenOff = OpenDay(DayBetween(t.acquired + 365, o_.today - 1));
                if (t.writtenOff > o_.today) t.writtenOff = 0;
                // Varies each toy between 0.3 and 1.7 times its category's popularity; MakeHistory
                // uses the result as part of the toy's weight.
                t.popularity = category.popularity * (0.3 + 1.4 * random_.Unit());
                t.savedBy = Volunteer();
                t.oid = NewOid(t.writtenOff ? t.writtenOff : t.acquired, OpeningMinute());
                toys_.push_back(std::move(t));
            }
        }
    }
}

// A member on the day of borrowing who had not left by the day of returning; the busier members
// more often. Members are in order of joining, so those who had joined are a leading part.
int TMadeUpLibrary::MemberFor(int borrowed, int returned) {
    // Finds the first member who joined after the borrowing day, so those who joined on that very
    // day are still included.
    const auto joinedBy =
        std::upper_bound(members_.begin(), members_.end(), borrowed,
                         [](int day, const TMemberRow& m) { return day < m.joined; });
    const int count = static_cast<int>(joinedBy - members_.begin());
    // A left of 0 means still a member; leaving on the day the toy comes back is allowed.
    auto fits = [&](const TMemberRow& m) { return m.left == 0 || m.left >= returned; };
    // Accepting a random member with a chance equal to their activity makes one at 0.8 borrow
    // about four times as often as one at 0.2. The limit of 400 tries stops the search when few or
    // none fit.
    for (int attempt = 0; attempt < 400 && count > 0; ++attempt) {
        const int i = random_.Below(count);
        const TMemberRow& m = members_[static_cast<std::size_t>(i)];
        if (fits(m) && random_.Chance(m.activity)) return i;
    }
    // Falls back on the latest joiner who fits, whatever their activity. If there is none the
    // result is -1, and callers then drop the loan.
    for (int i = count - 1; i >= 0; --i)
        if (fits(members_[static_cast<std::size_t>(i)])) return i;
    return -1;
}

void TMadeUpLibrary::MakeCurrentLoans() {
    // Toys in stock bought at least a day ago; most are due back within the fortnight, some are
    // overdue.
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(toys_.size()); ++i)
        if (toys_[static_cast<std::size_t>(i)].writtenOff == 0 &&
            toys_[static_cast<std::size_t>(i)].acquired < o_.today - 1)
            candidates.push_back(i);
    for (int i = static_cast<int>(candidates.size()) - 1; i > 0; --i)
        std::swap(candidates[static_cast<std::size_t>(i)],
                  candidates[static_cast<std::size_t>(random_.Below(i + 1))]);
    // Taking the front of the shuffled list gives random toys without repeats, so no toy is out
    // twice.
    const int count = std::min(o_.sizes.loans, static_cast<int>(candidates.size()));
    for (int k = 0; k < count; ++k) {
        TToyRow& toy = toys_[static_cast<std::size_t>(candidates[static_cast<std::size_t>(k)])];
        const bool overdue = random_.Chance(0.15);
        // Loans run for 14 days, so borrowing 15 to 70 days ago is 1 to 56 days late, while 0 to
        // 13 days ago is due between tomorrow and two weeks from now. The next two lines may still
        // move the day later.
        int borrowed = overdue ? o_.today - random_.Between(15, 70) : o_.today - random_.Below(14);
        borrowed = std::max(borrowed, toy.acquired + 1);
        if (DayOfWeek(TDateTime(borrowed)) == 1) borrowed = std::min(borrowed + 1, o_.today);
        // Asking for a return tomorrow rules out anyone who has left, since leaving days do not go
        // past today.
        const int member = MemberFor(borrowed, o_.today + 1);
        if (member < 0) continue;
        // MakeHistory ends the toy's earlier loans the day before this one.
        toy.onLoanFrom = borrowed;
        ++toy.timesBorrowed;
        // A returned day of 0 marks a loan that is still out.
        loans_.push_back(
            {candidates[static_cast<std::size_t>(k)], member, borrowed, 0, borrowed + 14});
    }
    std::sort(loans_.begin(), loans_.end(),
              [](const TLoanRow& a, const TLoanRow& b) { return a.borrowed < b.borrowed; });
}

void TMadeUpLibrary::MakeHistory() {
    // Each toy's loans follow one another between the day it was bought (or the history began)
    // and the day it was written off, went out again or today. The loans are shared among the
    // toys by their popularity and the days each was in stock, no toy holding more than one loan
    // in 24 days on average.
    struct TSpan {
        int first = 0, last = 0;
    };
    std::vector<TSpan> spans(toys_.size());
    std::vector<double> weight(toys_.size());
    std::vector<int> capacity(toys_.size());
    double totalWeight = 0;
    for (std::size_t i = 0; i < toys_.size(); ++i) {
        const TToyRow& t = toys_[i];
        // Starts the day after purchase at the earliest, and ends before a write-off or the
        // current loan. The end can fall before the start for a new toy, which is why the days
        // below are held at 0 or more.
        TSpan s{std::max(t.acquired + 1, start_), o_.today};
        if (t.writtenOff) s.last = std::min(s.last, t.writtenOff - 1);
        if (t.onLoanFrom) s.last = std::min(s.last, t.onLoanFrom - 1);
        spans[i] = s;
        const int days = std::max(0, s.last - s.first + 1);
        capacity[i] = days / 24;
        // A toy in stock for fewer than 24 days has no capacity and gets weight 0, which keeps it
        // out of the sharing altogether.
        weight[i] = capacity[i] > 0 ? t.popularity * days : 0;
        totalWeight += weight[i];
    }
    // Shared out by weight, the largest remainders first; what a full toy cannot take goes to the
    // others.
    std::vector<int> count(toys_.size(), 0);
    int left = o_.sizes.history;
    // Stops when all loans are placed or when every toy is full, which brings totalWeight to 0; 20
    // rounds is the upper limit.
    for (int round = 0; round < 20 && left > 0 && totalWeight > 0; ++round) {
        std::vector<std::pair<double, std::size_t>> remainders;
        int given = 0;
        const int toGive = left;
        for (std::size_t i = 0; i < toys_.size(); ++i) {
            if (weight[i] <= 0) continue;
            // With 10 loans and weights 1 and 3 the shares are 2.5 and 7.5, so 2 and 7 are given
            // and 1 is left. The remainders are equal, the stable sort keeps the first toy in
            // front, and the result is 3 and 7.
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
        // Full toys lose their weight and the total is rebuilt, so the next round divides what is
        // left among toys that can still take loans.
        totalWeight = 0;
        for (std::size_t i = 0; i < toys_.size(); ++i) {
            if (count[i] >= capacity[i]) weight[i] = 0;
            totalWeight += weight[i];
        }
    }
    // Counts only loans that found no room in stock time. Loans dropped further down for want of a
    // member are not added.
    historyLeftOut_ = left;

    history_.reserve(static_cast<std::size_t>(o_.sizes.history));
    for (std::size_t i = 0; i < toys_.size(); ++i) {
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
            // A late loan runs at least one day over, plus an exponentially spread extra with a
            // mean of about 6 days, up to 60 over in all. Taking the logarithm of 1 - Unit()
            // avoids log(0) when the draw is 0. Others come back within the last week before the
            // due day.
            int out = random_.Chance(1.0 / 6)
                          ? due + 1 + static_cast<int>(-std::log(1 - random_.Unit()) * 6)
                          : random_.Between(std::max(1, due - 7), due);
            out = std::min(out, due + 60);
            dueDays[static_cast<std::size_t>(k)] = due;
            loanDays[static_cast<std::size_t>(k)] = out;
            busy += out;
        }
        // Shrinks the loans in proportion when they do not fit the span, and takes one more day
        // off each to leave some slack. Two loans of 30 days in a span of 48 become 24 - 1 = 23
        // each, so busy is 46 and idle 2. Idle therefore cannot be negative.
        if (busy > days) {
            for (int& out : loanDays)
                out = std::max(0, static_cast<int>(out * static_cast<double>(days) / busy) - 1);
            busy = std::accumulate(loanDays.begin(), loanDays.end(), 0LL);
        }
        // The days in stock between loans, cut at random.
        const long long idle = days - busy;
        // One gap more than there are loans: the last is the time in stock after the final return,
        // and no loan uses it. The small constant keeps gapTotal above 0.
        std::vector<double> gaps(static_cast<std::size_t>(n) + 1);
        double gapTotal = 0;
        for (double& g : gaps) gapTotal += (g = -std::log(1 - random_.Unit()) + 1e-9);
        int day = s.first;
        for (int k = 0; k < n; ++k) {
            day += static_cast<int>(idle * gaps[static_cast<std::size_t>(k)] / gapTotal);
            const int borrowed = day;
            const int returned = std::min(borrowed + loanDays[static_cast<std::size_t>(k)], s.last);
            // The next loan counts from this return, even if no member is found for this one, so
            // loans of a toy may touch but not overlap.
            day = returned;
            const int member = MemberFor(borrowed, returned);
            if (member < 0) continue;
            history_.push_back({static_cast<int>(i), member, borrowed, returned,
                                borrowed + dueDays[static_cast<std::size_t>(k)]});
            ++toys_[i].timesBorrowed;
        }
    }
    // In the order the loans came back, as the desk would have written them.
    std::stable_sort(history_.begin(), history_.end(),
                     [](const TLoanRow& a, const TLoanRow& b) { return a.returned < b.returned; });
}

void TMadeUpLibrary::MakeVisits() {
    // A visit is a member at the desk on a day: the days they borrowed or returned a toy.
    std::vector<std::uint64_t> pairs;
    pairs.reserve(history_.size() * 2 + loans_.size());
    // With the day in the upper 32 bits and the member in the lower, plain number order is order
    // by day and then member.
    auto key = [](int member, int day) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(day)) << 32) |
               static_cast<std::uint32_t>(member);
    };
    for (const TLoanRow& l : history_) {
        pairs.push_back(key(l.member, l.borrowed));
        pairs.push_back(key(l.member, l.returned));
    }
    for (const TLoanRow& l : loans_) pairs.push_back(key(l.member, l.borrowed));
    std::sort(pairs.begin(), pairs.end());
    // Equal keys are now side by side, so a member who returned one toy and borrowed another on
    // the same day counts as one visit.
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
    // Takes the recent visits out of the pool so that none can be picked twice. There are at most
    // a tenth of wanted of them, so wanted - recent below cannot wrap round.
    pairs.resize(pairs.size() - recent);
    for (std::size_t i = pairs.size(); i > 1; --i)
        std::swap(pairs[i - 1],
                  pairs[static_cast<std::size_t>(random_.Below(static_cast<int>(i)))]);
    // The front of the shuffled pool is a random choice without repeats.
    chosen.insert(
        chosen.end(), pairs.begin(),
        pairs.begin() + static_cast<std::ptrdiff_t>(std::min(pairs.size(), wanted - recent)));
    // The shuffle lost the order, so the visits are put back in order of day before the keys are
    // split into member and day.
    std::sort(chosen.begin(), chosen.end());
    for (std::uint64_t k : chosen)
        visits_.push_back({static_cast<int>(k & 0xffffffffu), static_cast<int>(k >> 32)});
}

}  // namespace playdex
