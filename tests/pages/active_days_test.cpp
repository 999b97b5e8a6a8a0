// The days a calendar marks: any day on which something happened, at any time of that day.
#include "pages/active_days.h"

#include <gtest/gtest.h>

#include "pages/pages_test_support.h"

namespace playdex::testing {
namespace {

using ActiveDaysTest = PagesTest;

// Turns the days into text and keeps their order, so the comparisons below also check that the
// days come back ascending.
std::vector<std::string> Iso(const std::vector<TDateTime>& days) {
    std::vector<std::string> texts;
    for (TDateTime day : days) texts.push_back(IsoDate(day));
    return texts;
}

TEST_F(ActiveDaysTest, EveryKindOfEventMarksItsDayAndNothingOutsideThePeriodCounts) {
    AddToy("AB 0001/01", "AB1/1", "Bought on new year's day", "2012-01-01");
    AddToy("AB 0002/01", "AB2/1", "Bought late", "2012-12-31 23:59:59");
    // If no toy had Oid 5002, the update would change nothing and 2012-05-05 would be missing from
    // the list below.
    ExecSQL("update Toys set WrittenOff = 1, DateWrittenOff = '2012-05-05 10:00:00' where Oid = ?",
            {std::int64_t{5002}});
    AddMember(1, "Joined", "2012-02-29", "Base", "2012-07-07");
    AddMember(2, "Joined the year before", "2011-12-31", "Base");
    AddHistory("AB 0001/01", 1, "2012-03-03 09:00:00", "2012-03-10");
    AddHistory("AB 0001/01", 1, "2011-12-20", "2013-01-01");  // both days outside 2012
    AddLoan("AB 0002/01", 2, "2012-11-11 17:00:00", "2012-11-18");

    // Eight days, without their times: the toy bought at 23:59:59 still marks 2012-12-31. Both
    // dates of the first history row count, but of the current loan just the first does, so
    // 2012-11-18 is absent.
    EXPECT_EQ(Iso(ActiveDaysOfYear(2012)),
              (std::vector<std::string>{"2012-01-01", "2012-02-29", "2012-03-03", "2012-03-10",
                                        "2012-05-05", "2012-07-07", "2012-11-11",
                                        "2012-12-31"}));
    EXPECT_EQ(Iso(ActiveDaysOfMonth(2012, 2)), std::vector<std::string>{"2012-02-29"});
    // The loan that began on 2011-12-20 and ended in 2013 marks its first day here, although it
    // marked nothing in 2012.
    EXPECT_EQ(Iso(ActiveDaysOfMonth(2011, 12)),
              (std::vector<std::string>{"2011-12-20", "2011-12-31"}));
    EXPECT_TRUE(ActiveDaysOfMonth(2012, 4).empty());
    // A period that ends before it begins gives an empty list and no error.
    EXPECT_TRUE(ActiveDaysBetween(EncodeDate(2012, 3, 10), EncodeDate(2012, 3, 3)).empty());
}

}  // namespace
}  // namespace playdex::testing
