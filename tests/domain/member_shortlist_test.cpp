/*
 * Searches six known members by number, name and address and compares the member numbers found.
 * SetUp saves the members through TMember, and Numbers reduces a search to its list of numbers, so
 * most tests are one line per search. Criteria are given in the order number, name, address; one
 * that is zero, negative or blank does not narrow the search, and the others must all hold. The
 * last test fills the table up to the limit of 500 rows and one beyond.
 */
#include "domain/member_shortlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/database.h"
#include "domain/domain_test_support.h"
#include "domain/member.h"

namespace playdex {
namespace {

using testing::DomainDatabaseTest;

class MemberShortlistTest : public DomainDatabaseTest {
  protected:
    void SetUp() override {
        // The base class comes first because Add needs its database. The members go in out of
        // number order, 12 before 7, so sorted results cannot come from the order of insertion.
        DomainDatabaseTest::SetUp();
        Add(12, "Ann", "Smith", "", false, "12 High Street", "NTH");
        Add(7, "Paul", "Dupont", "Acme Toys", true, "3 Low Road");
        Add(30, "Zoé", "Martin", "", false, "1 Rue Haute");
        // Members 41 and 42 are a pair for the wildcard tests: "50%" read as a pattern would match
        // "500 Club" as well as "50% Club".
        Add(41, "Joe", "Bloggs", "50% Club", true, "High Barn");
        Add(42, "Jo", "Blogs", "500 Club", true, "Snake_Lane");
        Add(43, "Sam", "Smithers", "", false, "Snakes Lane");
    }

    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper, not
    // the test that called it.
    void Add(int number, const std::string& first, const std::string& last,
             const std::string& organisation, bool byOrganisation, const std::string& address,
             const std::string& branch = "Base") {
        TMember member;
        member.Number.SetNumber(number);
        member.FirstName = first;
        member.LastName = last;
        member.Organisation = organisation;
        member.ListByOrg = byOrganisation;
        member.Address = address;
        member.Branch = branch;
        ASSERT_TRUE(member.New());
    }

    static std::vector<int> Numbers(const TMemberCriteria& criteria) {
        std::vector<int> numbers;
        for (const auto& row : FindMemberShortlist(criteria).rows) numbers.push_back(row.number);
        return numbers;
    }
    using List = std::vector<int>;
};

TEST_F(MemberShortlistTest, ANumberAboveZeroFindsThatMember) {
    EXPECT_EQ(Numbers({7, "", ""}), List{7});
    EXPECT_EQ(Numbers({8, "", ""}), List{});
    // None, 0 or less: every member, in number order.
    EXPECT_EQ(Numbers({0, "", ""}), (List{7, 12, 30, 41, 42, 43}));
    // Names and addresses made only of spaces count as not given.
    EXPECT_EQ(Numbers({-3, " ", "  "}), (List{7, 12, 30, 41, 42, 43}));
}

TEST_F(MemberShortlistTest, ANameMatchesFirstAndLastNameOrTheOrganisation) {
    EXPECT_EQ(Numbers({0, "SMITH", ""}), (List{12, 43}));
    // First and last name are searched as one text with a space between them, so "ann smi" is
    // found within "Ann Smith".
    EXPECT_EQ(Numbers({0, "ann smi", ""}), (List{12}));
    EXPECT_EQ(Numbers({0, "acme", ""}), (List{7}));
    EXPECT_EQ(Numbers({0, "club", ""}), (List{41, 42}));
    // SQLite's own LIKE ignores case for ASCII letters only, so matching É with é needs folding
    // that goes further.
    EXPECT_EQ(Numbers({0, "ZOÉ", ""}), (List{30}));
    // The names and the organisation are matched apart: text running from one into the other
    // matches neither.
    EXPECT_EQ(Numbers({0, "dupont acme", ""}), List{});
}

TEST_F(MemberShortlistTest, AnAddressMatchesAnyPartOfIt) {
    EXPECT_EQ(Numbers({0, "", "high"}), (List{12, 41}));
    // The spaces around the search text are dropped and case is ignored, but the space between the
    // words has to match.
    EXPECT_EQ(Numbers({0, "", "  RUE HAUTE "}), (List{30}));
}

TEST_F(MemberShortlistTest, EveryCriterionGivenMustHold) {
    EXPECT_EQ(Numbers({0, "smith", "high"}), (List{12}));
    EXPECT_EQ(Numbers({12, "smith", "high"}), (List{12}));
    // Smithers contains "smith", but member 43 lives in Snakes Lane, so the address rules the
    // member out even with the right number.
    EXPECT_EQ(Numbers({43, "smith", "high"}), List{});
    EXPECT_EQ(Numbers({7, "ann", ""}), List{});
}

TEST_F(MemberShortlistTest, PercentAndUnderscoreAreTakenLiterally) {
    EXPECT_EQ(Numbers({0, "50%", ""}), (List{41}));
    // As a wildcard "%" would match every name. Taken literally it is found only in "50% Club".
    EXPECT_EQ(Numbers({0, "%", ""}), (List{41}));
    EXPECT_EQ(Numbers({0, "", "e_l"}), (List{42}));
    EXPECT_EQ(Numbers({0, "", "_"}), (List{42}));
    // The backslash is ordinary text too, and no address has one.
    EXPECT_EQ(Numbers({0, "", "\\"}), List{});
}

TEST_F(MemberShortlistTest, RowsShowTheOrganisationOfMembersListedByIt) {
    const TMemberShortlist list = FindMemberShortlist({0, "", ""});
    ASSERT_EQ(list.rows.size(), 6u);
    EXPECT_FALSE(list.cut);
    const TMemberShortlistRow& byOrganisation = list.rows[0];
    EXPECT_EQ(byOrganisation.number, 7);
    // The name column shows the person even when the member is listed by organisation, and the
    // organisation stands beside it.
    EXPECT_EQ(byOrganisation.name, "Paul Dupont");
    EXPECT_EQ(byOrganisation.organisation, "Acme Toys");
    EXPECT_EQ(byOrganisation.branch, "Base");
    const TMemberShortlistRow& person = list.rows[1];
    EXPECT_EQ(person.number, 12);
    EXPECT_EQ(person.name, "Ann Smith");
    EXPECT_EQ(person.organisation, "");
    EXPECT_EQ(person.branch, "NTH");
    // Only a first name: trimmed.
    ExecSQL("update Members set LastName = null where MemNum = 7");
    // In SQL, joining text to null gives null, so a missing last name must be turned into empty
    // text first. The space that would follow "Paul" is trimmed.
    EXPECT_EQ(FindMemberShortlist({7, "", ""}).rows.at(0).name, "Paul");
}

TEST_F(MemberShortlistTest, HostileTextFindsNothingAndChangesNothing) {
    for (const std::string text : {"'; delete from Members; --", "') or ('1'='1"}) {
        EXPECT_EQ(Numbers({0, text, ""}), List{}) << text;
        EXPECT_EQ(Numbers({0, "", text}), List{}) << text;
    }
    // Still the six members from SetUp, so the delete inside the first text was not run.
    EXPECT_EQ(Count("select count(*) from Members"), 6);
}

TEST_F(MemberShortlistTest, TheListHoldsAtMostFiveHundredMembers) {
    // Adds the numbers 1001 to 1494, which brings the table to exactly 500 members. A full list is
    // not a cut one, so cut must stay false until one more is added.
    ExecSQL(
        "insert into Members (Oid, MemNum, Name, LastName) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 494) "
        "select 1000 + i, 1000 + i, 'Ball', 'Ball' from n");
    TMemberShortlist list = FindMemberShortlist({0, "", ""});
    EXPECT_EQ(list.rows.size(), 500u);  // 6 + 494
    EXPECT_FALSE(list.cut);
    ExecSQL("insert into Members (Oid, MemNum, Name, LastName) values (1, 5000, 'Ball', 'Ball')");
    list = FindMemberShortlist({0, "", ""});
    EXPECT_EQ(list.rows.size(), 500u);
    EXPECT_TRUE(list.cut);
    // The rows kept are the lowest numbers, so the last is 1494 and 5000 is the one dropped. The
    // search by number below still reaches it.
    EXPECT_EQ(list.rows.back().number, 1494);
    EXPECT_EQ(FindMemberShortlist({5000, "", ""}).rows.size(), 1u);
}

}  // namespace
}  // namespace playdex
