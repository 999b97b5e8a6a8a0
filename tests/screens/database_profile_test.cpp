/*
 * Checks the wording of a long date, which needs no tables, and then the list of counts and dates
 * drawn from the database. The tables get rows on both sides of the counting rules, and the whole
 * list is compared in order. A last test calls the same function on tables without rows, where the
 * list is shorter.
 */
#include "screens/database_profile_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/program.h"
#include "db/database.h"
#include "db/db_test_support.h"

namespace playdex {
namespace {

// 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21, 22, 23 and 31 go by their
// last digit.
TEST(DatabaseProfile, TheDayHasItsEnglishSuffix) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"}, {12, "12th"},
        {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {30, "30th"}, {31, "31st"}};
    for (const auto& [day, expected] : cases)
        EXPECT_EQ(ProfileDateText(EncodeDate(2026, 12, day)), expected + " December, 2026");
}

class DatabaseProfileTest : public testing::SchemaDatabaseTest {};

TEST_F(DatabaseProfileTest, EveryLineCountsWhatItSays) {
    // A WrittenOff of NULL counts as active, like 0, which gives 3 active toys and 1 written off.
    ExecSQL(
        "INSERT INTO Toys (Oid, ToyNum, WrittenOff) VALUES (1, 'A  0001/01', 0), "
        "(2, 'A  0002/01', 0), (3, 'A  0003/01', 1), (4, 'A  0004/01', NULL)");
    // The date 1899-12-30 means no date, so members 11, 12 and 14 are active, even without a
    // number, and 13 has left.
    ExecSQL(
        "INSERT INTO Members (Oid, MemNum, DateLeft) VALUES (11, 1, '1899-12-30'), "
        "(12, 2, '1899-12-30'), (13, 3, '2011-05-01'), (14, NULL, '1899-12-30')");
    // Child 23 names member 99, who is not in Members, and so is the one orphan.
    ExecSQL(
        "INSERT INTO Children (Oid, MemNum, Name) VALUES (21, 1, 'Ann'), (22, 2, 'Bob'), "
        "(23, 99, 'Cy')");
    ExecSQL(
        "INSERT INTO ToyLoan (Oid, ToyNum, MemNum, Borrowed) VALUES "
        "(31, 'A  0001/01', 1, '2012-02-03'), (32, 'A  0002/01', 2, '2012-02-10')");
    // The undated row still counts as a record but is passed over for the earliest date: 3
    // records, starting 07/03/2011.
    ExecSQL(
        "INSERT INTO History (Oid, ToyNum, MemNum, Borrowed) VALUES "
        "(41, 'A  0001/01', 1, '1899-12-30'), (42, 'A  0001/01', 1, '2011-03-07'), "
        "(43, 'A  0002/01', 2, '2012-01-31')");
    ExecSQL(
        "INSERT INTO Visit (Oid, MemNum, VisitDate) VALUES (51, 1, '1899-12-30'), "
        "(52, 1, '2011-03-08'), (53, 2, '2012-02-01')");
    std::vector<double> shares;
    const std::vector<std::string> lines =
        DatabaseProfileLines([&](double share) { shares.push_back(share); });
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Number of active Toys = 3",
                         "Number of Written Off Toys = 1",
                         "Number of active Members = 3",
                         "Number of Members who have left = 1",
                         "Number of children = 3",
                         "Number of children <a href=\"orphans\">not attached to a member</a> = 1",
                         "Number of Toys on loan = 2",
                         "Last toy borrowed = 10/02/2012",
                         "Number of history records = 3",
                         "Date of earliest history = 07/03/2011",
                         "Date of latest history = 31/01/2012",
                         "Number of visit records = 3",
                         "Date of first visit = 08/03/2011",
                         "Date of last visit = 01/02/2012",
                     }));
    // Stops the test on a wrong count, because back() on an empty vector is undefined. The last
    // share reported is 13/14, not 1.
    ASSERT_EQ(shares.size(), 13u);
    EXPECT_DOUBLE_EQ(shares.back(), 13.0 / 14);
}

TEST_F(DatabaseProfileTest, AnEmptyDatabaseLeavesOutTheOrphansAndTheDates) {
    const std::vector<std::string> lines = DatabaseProfileLines();
    // The orphans line is dropped, so 13 lines remain and the later ones move up by one: the last
    // loan is at index 6 instead of 7.
    EXPECT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[4], "Number of children = 0");
    EXPECT_EQ(lines[6], "Last toy borrowed = ");
    EXPECT_EQ(lines.back(), "Date of last visit = ");
}

}  // namespace
}  // namespace playdex
