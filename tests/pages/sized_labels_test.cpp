// The sizes of the labels in the welcome page's clouds.
#include <gtest/gtest.h>

#include "pages/pages_test_support.h"
#include "pages/sized_labels.h"
#include "support/log_capture.h"

namespace playdex::testing {
namespace {

// Checks how counts become font sizes for clouds of labels, first with rows given by hand and then
// with rows read from the database by named statements. SizedLabelsOf does the arithmetic on label
// and count pairs, while SizedLabels takes a statement name, with parameters where needed. Both
// hand back a list that is flattened here into "label=size" lines, so the order of the labels is
// compared as well as their sizes.
std::vector<std::string> Lines(const TNamedStringList& list) {
    return list.lines();
}

TEST(SizedLabelsTest, TheLargestCountIsTwiceTheNormalSize) {
    struct Case {
        std::vector<std::pair<std::string, std::int64_t>> rows;
        std::vector<std::string> sizes;
    };
    // The sizes follow 100 + 100 * count / largest count: 1 of 3 gives 133.333%, and the largest
    // gives 200%. A count of 0 gets 0.800% instead, even when all counts are 0 and there is
    // nothing to divide by.
    const Case cases[] = {
        {{{"AB", 1}, {"CD", 1}, {"EF", 2}}, {"AB=150.000%", "CD=150.000%", "EF=200.000%"}},
        {{{"AB", 1}, {"CD", 3}}, {"AB=133.333%", "CD=200.000%"}},
        {{{"AB", 0}, {"CD", 3}}, {"AB=0.800%", "CD=200.000%"}},
        {{{"AB", 7}}, {"AB=200.000%"}},
        {{{"AB", 0}, {"CD", 0}}, {"AB=0.800%", "CD=0.800%"}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(*SizedLabelsOf(c.rows)), c.sizes);
}

using SizedLabelsDatabaseTest = PagesTest;

TEST_F(SizedLabelsDatabaseTest, TheCloudsCountTheirRows) {
    AddToy("AB 0001/01", "AB1/1", "Ark");
    AddToy("AB 0002/01", "AB2/1", "Ball");
    AddToy("PY 0001/01", "PY1/1", "Puzzle");
    // The toy added with true is left out of the count. PY therefore has 1 against 2 for AB, which
    // gives 150%; counted in, it would reach 200%.
    AddToy("PY 0002/01", "PY2/1", "Gone", "2001-01-01", true);
    AddToy("Z  0001/01", "Z1/1", "Zither");
    EXPECT_EQ(Lines(*SizedLabels("#ActiveToysPerCategory")),
              (std::vector<std::string>{"AB=200.000%", "PY=150.000%", "Z=150.000%"}));

    AddHistory("AB 0001/01", 1, "2010-05-01", "2010-05-08");
    AddHistory("AB 0001/01", 1, "2011-05-01", "2011-05-08");
    AddHistory("AB 0002/01", 1, "2011-06-01 10:00:00", "2011-06-08");
    // One row falls in 2010 and two in 2011, one of them with a time of day that must not keep it
    // out of its year.
    EXPECT_EQ(Lines(*SizedLabels("#CountHistoryPerYear")),
              (std::vector<std::string>{"2010=150.000%", "2011=200.000%"}));

    AddMember(1, "Ann", "2001-01-01", "NTH");
    AddMember(2, "Bob", "2001-01-01", "");
    AddMember(3, "Cat", "2001-01-01", "Base");
    EXPECT_EQ(Lines(*SizedLabels("#MembersPerBranch")),
              (std::vector<std::string>{"Base=200.000%", "NTH=150.000%"}));
}

TEST_F(SizedLabelsDatabaseTest, MembersAreSizedByTheDaysTheirToysAreOverdue) {
    // Today is read once, so the due dates and the statement's parameters are measured from the
    // same day.
    const TDateTime today = Today();
    auto daysAgo = [&](int days) { return IsoDate(IncDay(today, -days)); };
    AddLoan("AB 0001/01", 4, daysAgo(30), daysAgo(3));
    AddLoan("AB 0002/01", 4, daysAgo(30), daysAgo(1));
    AddLoan("AB 0003/01", 9, daysAgo(30), daysAgo(12));
    // Due today or later: not overdue.
    AddLoan("AB 0004/01", 7, daysAgo(3), daysAgo(0));
    // A negative argument lies ahead: daysAgo(-5) is five days from now. Member 7 has only such
    // loans and so gets no label at all.
    AddLoan("AB 0005/01", 7, daysAgo(3), daysAgo(-5));
    // 4 days for member 4 and 12 for member 9: 25% and 75% of the total.
    EXPECT_EQ(Lines(*SizedLabels("#MembersWithOldestOverdueToys",
                                 {TSqlValue::Date(today), TSqlValue::Date(today)})),
              (std::vector<std::string>{"4=133.333%", "9=200.000%"}));
}

// An unknown statement and a known one whose table is gone end alike: the list is empty but still
// there to be called, and the log names the statement.
TEST_F(SizedLabelsDatabaseTest, AStatementThatCannotRunGivesAnEmptyCloudAndAWarning) {
    TLogCapture log;
    EXPECT_TRUE(SizedLabels("#NoSuchStatement")->empty());
    EXPECT_TRUE(log.Has(LevelWarn, "Cannot run query: #NoSuchStatement"));
    ExecSQL("drop table Toys");
    EXPECT_TRUE(SizedLabels("#ActiveToysPerCategory")->empty());
    EXPECT_TRUE(log.Has(LevelWarn, "Cannot run query: #ActiveToysPerCategory"));
}

}  // namespace
}  // namespace playdex::testing
