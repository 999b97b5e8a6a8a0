/*
 * Covers the member number from typed text to the proposal for a new member. The plain tests need
 * no database: they check parsing, the range 1 to 32767 and the message that states it. The
 * database tests add members and then ask for the next or previous number in use, or for a new
 * number for a branch. A proposal is one more than the branch's highest number if that is free and
 * in range, otherwise a free number found elsewhere, and 0 when there is none.
 */
#include <gtest/gtest.h>

#include <string>

#include "domain/domain_test_support.h"
#include "domain/member_number.h"

namespace playdex {
namespace {

using testing::DomainDatabaseTest;

// Number() and Valid() answer separately. "32768" is read as 32768 but is out of range, so it is
// not valid and Text() is empty, while "12a" or a number too long for an int reads as 0. Spaces
// around the digits and one sign are accepted, spaces inside are not.
TEST(MemberNumber, TextGivesTheNumberAndWhetherItIsAMemberNumber) {
    struct Case {
        std::string text;
        int number;
        bool valid;
    };
    const Case cases[] = {
        {"0", 0, false},        {"1", 1, true},
        {"32767", 32767, true}, {"32768", 32768, false},
        {"12a", 0, false},      {"", 0, false},
        {" 7", 7, true},        {"7 ", 7, true},
        {"-5", -5, false},      {"+12", 12, true},
        {"+-12", 0, false},     {"1.5", 0, false},
        {"0x1A", 0, false},     {"99999999999", 0, false},
        {"1 2", 0, false},
    };
    for (const auto& c : cases) {
        TMemNumber number;
        number.SetText(c.text);
        EXPECT_EQ(number.Number(), c.number) << '"' << c.text << '"';
        EXPECT_EQ(number.Valid(), c.valid) << '"' << c.text << '"';
        EXPECT_EQ(number.Text(), c.valid ? std::to_string(c.number) : "") << '"' << c.text << '"';
    }
}

TEST(MemberNumber, ClearForgetsTheNumber) {
    TMemNumber number(42);
    ASSERT_TRUE(number.Valid());
    number.Clear();
    EXPECT_FALSE(number.Valid());
    EXPECT_EQ(number.Text(), "");
}

TEST(MemberNumber, RangeMessageUsesTheMemberWord) {
    // The vocabulary is shared by the whole program, so the word is put back at the end. EXPECT
    // rather than ASSERT keeps that last line reachable when a comparison fails.
    const std::string saved = Program().vocabulary->Member;
    EXPECT_EQ(TMemNumber::RangeMessage(), "A Member number must be between 1 and 32767");
    Program().vocabulary->Member = "Borrower";
    EXPECT_EQ(TMemNumber::RangeMessage(), "A Borrower number must be between 1 and 32767");
    Program().vocabulary->Member = saved;
}

class MemberNumbersTest : public DomainDatabaseTest {};

// The starting number need not be in use: from 12 the neighbours are 20 and 9. A number in use is
// not its own neighbour, and 0 means there is none on that side.
TEST_F(MemberNumbersTest, NextAndPreviousStepBetweenNumbersInUse) {
    for (int number : {5, 9, 20}) AddMember(number, "Base");
    struct Case {
        int from, next, previous;
    };
    for (const Case c : {Case{1, 5, 0}, Case{5, 9, 0}, Case{9, 20, 5}, Case{12, 20, 9},
                         Case{20, 0, 9}, Case{32767, 0, 20}}) {
        EXPECT_EQ(NextMemberNumber(c.from), c.next) << c.from;
        EXPECT_EQ(PreviousMemberNumber(c.from), c.previous) << c.from;
    }
}

TEST_F(MemberNumbersTest, AnEmptyTableProposesOne) {
    for (const std::string branch : {"Base", "NTH", "ALL*"}) EXPECT_EQ(NewMemberNumber(branch), 1);
}

TEST_F(MemberNumbersTest, ProposesOneMoreThanTheHighestOfTheBranchWhenThatIsFree) {
    AddMember(1, "Base");
    AddMember(2, "");
    AddMember(100, "NTH");
    AddMember(101, "NTH");
    AddMember(500, "STH");
    // Base includes the member with no branch; ALL* looks at everyone.
    EXPECT_EQ(NewMemberNumber("Base"), 3);
    // The highest number in NTH is 101, so 102 is proposed although 500 is in use in STH. ALL*
    // starts from that 500 instead.
    EXPECT_EQ(NewMemberNumber("NTH"), 102);
    EXPECT_EQ(NewMemberNumber("STH"), 501);
    EXPECT_EQ(NewMemberNumber("ALL*"), 501);
    // A branch with no members starts at the lowest number nobody has.
    EXPECT_EQ(NewMemberNumber("EAST"), 3);
}

TEST_F(MemberNumbersTest, NeverProposesANumberAnotherBranchHas) {
    AddMember(1, "Base");
    AddMember(2, "NTH");
    AddMember(3, "NTH");
    AddMember(5, "STH");
    // Base's next would be 2, but 2 and 3 belong to NTH.
    EXPECT_EQ(NewMemberNumber("Base"), 4);
    AddMember(4, "Base");
    // With 4 now taken by Base the next candidate is 5, which belongs to STH, so the search moves
    // on to 6.
    EXPECT_EQ(NewMemberNumber("Base"), 6);
    // The proposal can be saved.
    TMember member;
    member.Number.SetNumber(NewMemberNumber("Base"));
    EXPECT_NO_THROW(member.New());
}

// All three fall back for their own reason. Base and ALL* have 32767 as their highest, so one more
// is out of range. NTH would get 32767, which Base already has. The lowest free number is 3, as 1
// and 2 are taken.
TEST_F(MemberNumbersTest, NeverProposesANumberAbove32767) {
    AddMember(1, "Base");
    AddMember(2, "Base");
    AddMember(32767, "Base");
    AddMember(32766, "NTH");
    EXPECT_EQ(NewMemberNumber("Base"), 3);
    EXPECT_EQ(NewMemberNumber("NTH"), 3);
    EXPECT_EQ(NewMemberNumber("ALL*"), 3);
}

TEST_F(MemberNumbersTest, SaysSoWhenEveryNumberIsTaken) {
    // One recursive statement fills all 32767 numbers, far quicker than saving that many members
    // one at a time.
    ExecSQL(
        "with recursive n(v) as (select 1 union all select v + 1 from n where v < 32767) "
        "insert into Members (Oid, MemNum, Branch) select v, v, 'Base' from n");
    EXPECT_EQ(NewMemberNumber("Base"), 0);
    EXPECT_EQ(NewMemberNumber("NTH"), 0);
    EXPECT_EQ(NoFreeMemberNumberText(),
              "There is no free Member number: every number from 1 to 32767 belongs to a "
              "Member.");
    // One number freed is found again, below the branch's highest.
    ExecSQL("delete from Members where MemNum = ?", {1234});
    // The highest number of Base is still 32767, so nothing can follow it and the gap at 1234 is
    // the only answer.
    EXPECT_EQ(NewMemberNumber("Base"), 1234);
}

TEST_F(MemberNumbersTest, AHostileBranchCodeMatchesNothing) {
    AddMember(7, "NTH");
    // A code that matches no branch gets the lowest free number, 1. Had one of these texts been
    // run as SQL or used as a pattern, it could have matched member 7 and the proposal would be 8.
    for (const std::string code : {"' or 1=1 --", "\" or \"\"=\"", "%", "_", "Branch"})
        EXPECT_EQ(NewMemberNumber(code), 1) << code;
}

}  // namespace
}  // namespace playdex
