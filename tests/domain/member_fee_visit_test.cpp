/*
 * Saves member fees and visits through their objects and checks what reaches the database, what is
 * refused and how a row is found again. A typical test sets the fields, calls New, then opens a
 * second object, so that the values compared come from the stored row and not from memory. A fee
 * must hold the Oid of a row in Members, so its tests add that member first. The visit tests save
 * by member number alone and add no member.
 */
#include <gtest/gtest.h>

#include <string>

#include "db/database.h"
#include "db/db_test_support.h"
#include "db/oid.h"
#include "domain/domain_test_support.h"
#include "domain/member_fee.h"
#include "domain/visit.h"

namespace playdex {
namespace {

using testing::SchemaDatabaseTest;

class MemberFeeTest : public SchemaDatabaseTest {
  protected:
    // Gives back the Oid as text because that is the form TMemberFee::MemberOid holds. The member
    // number is not what links a fee to its member.
    std::string AddMember(int memNum) {
        const std::int64_t oid = NewOid();
        ExecSQL("INSERT INTO Members (Oid, MemNum, Name) VALUES (?, ?, ?)",
                {oid, memNum, "Member " + std::to_string(memNum)});
        return std::to_string(oid);
    }
    std::int64_t Fees() { return CountOf("SELECT count(*) FROM MemberFee"); }
};

TEST_F(MemberFeeTest, ANewFeeHasNoMemberAndTodaysDates) {
    TMemberFee fee;
    EXPECT_EQ(fee.MemberOid, std::string(32, '0'));
    EXPECT_EQ(fee.FeeAmount, 0);
    EXPECT_EQ(fee.FeeAmountCur, "");
    EXPECT_EQ(fee.Notes, "");
    EXPECT_EQ(fee.DateStart, Today());
    EXPECT_EQ(fee.DateEnd, Today());
}

// Two refusals are told apart by their messages: no member was chosen, and the chosen member is
// not in the table. The amount is filled in so that the member is the one thing wrong.
TEST_F(MemberFeeTest, AFeeWithoutAMemberIsRefusedWithAClearMessage) {
    TMemberFee fee;
    fee.FeeAmount = 150000;
    try {
        fee.New();
        // FAIL records the failure and returns from the test. It does not throw, so the catch
        // below sees nothing but the exception from New.
        FAIL() << "a fee without a member was saved";
    } catch (const EMemberFeeException& e) {
        EXPECT_EQ(e.Text(),
                  "This fee does not belong to any member. Choose the member who paid it, then "
                  "save it again.");
    }
    EXPECT_FALSE(fee.Valid());
    // Through the base class too, before anything is written.
    TObjectPersistant& base = fee;
    EXPECT_THROW(base.New(), EMemberFeeException);
    // Counting the rows shows that the check comes before the insert. An exception after the
    // insert would satisfy the tests above but leave a fee without an owner.
    EXPECT_EQ(Fees(), 0);

    // An Oid that names no member.
    fee.MemberOid = std::to_string(NewOid());
    try {
        fee.New();
        FAIL() << "a fee for a member who is not there was saved";
    } catch (const EMemberFeeException& e) {
        EXPECT_EQ(e.Text(), "The member this fee belongs to is no longer in the database.");
    }
    EXPECT_EQ(Fees(), 0);
}

TEST_F(MemberFeeTest, AFeeForAMemberIsStoredAndReadBack) {
    const std::string member = AddMember(12);
    TMemberFee fee;
    fee.MemberOid = member;
    fee.FeeAmount = 150000;
    fee.FeeAmountCur = "EUR";
    // The semicolon and the apostrophe would break a statement built by joining text, so they show
    // that notes are passed as values.
    fee.Notes = "Paid in cash; O'Brien family";
    fee.DateStart = EncodeDate(2024, 1, 1);
    fee.DateEnd = EncodeDate(2024, 12, 31);
    ASSERT_TRUE(fee.Valid());
    ASSERT_TRUE(fee.New());

    TMemberFee loaded;
    // New has filled in fee.Oid, which is the key this second object opens by.
    ASSERT_TRUE(loaded.Open(fee.Oid));
    EXPECT_EQ(loaded.MemberOid, member);
    EXPECT_EQ(loaded.FeeAmount, 150000);
    EXPECT_EQ(loaded.Fee(), (Money{150000, "EUR"}));
    EXPECT_EQ(loaded.Notes, "Paid in cash; O'Brien family");
    EXPECT_EQ(loaded.DateStart, EncodeDate(2024, 1, 1));
    EXPECT_EQ(loaded.DateEnd, EncodeDate(2024, 12, 31));

    // Taking the member away is refused and the stored fee keeps its member.
    loaded.MemberOid = std::string(32, '0');
    EXPECT_THROW(loaded.Save(), EMemberFeeException);
    // A third object is needed because loaded still holds the changed MemberOid in memory after
    // the failed Save. Only a fresh read tells what the row holds.
    TMemberFee again;
    ASSERT_TRUE(again.Open(fee.Oid));
    EXPECT_EQ(again.MemberOid, member);

    loaded.Close();
    EXPECT_EQ(loaded.MemberOid, std::string(32, '0'));
    EXPECT_EQ(loaded.FeeAmount, 0);
    EXPECT_EQ(loaded.Notes, "");
}

TEST_F(MemberFeeTest, NotesAreLimitedToTheirColumn) {
    TMemberFee fee;
    fee.MemberOid = AddMember(3);
    EXPECT_EQ(fee.FieldWidth("Notes"), 128);
    // One character over the limit of 128, on a fee whose member is valid, so the length is the
    // only reason left to refuse it.
    fee.Notes = std::string(129, 'n');
    EXPECT_THROW(fee.New(), EFieldTooLongException);
    EXPECT_EQ(Fees(), 0);
}

class VisitTest : public SchemaDatabaseTest {};

TEST_F(VisitTest, AVisitIsFoundByMemberBranchAndDay) {
    TVisit visit;
    EXPECT_EQ(visit.MemNum, 0);
    EXPECT_EQ(visit.VisitDate, Today());
    EXPECT_EQ(visit.Branch, "Base");
    visit.MemNum = 12;
    // The added 0.4 is a time of day, 09:36. Only the day is kept, which is why the visit is
    // found, and compares equal, with the plain date.
    visit.VisitDate = TDateTime(EncodeDate(2024, 4, 2).value + 0.4);
    visit.Branch = "EAST";
    ASSERT_TRUE(visit.New());

    TVisit found;
    ASSERT_TRUE(found.Open(12, "EAST", EncodeDate(2024, 4, 2)));
    EXPECT_EQ(found.Oid, visit.Oid);
    EXPECT_EQ(found.VisitDate, EncodeDate(2024, 4, 2));
    // Each of these lookups changes one part of the key, the branch or the day, so all parts must
    // take part in the search.
    EXPECT_FALSE(found.Open(12, "WEST", EncodeDate(2024, 4, 2)));
    EXPECT_FALSE(found.Open(12, "EAST", EncodeDate(2024, 4, 3)));
    EXPECT_FALSE(found.Open(12, "' OR ''='", EncodeDate(2024, 4, 2)));
    // A failed Open leaves the object with its defaults, not with the EAST visit it had loaded
    // before.
    EXPECT_EQ(found.Branch, "Base");
    ASSERT_TRUE(found.Open(visit.Oid));
    EXPECT_EQ(found.MemNum, 12);
}

TEST_F(VisitTest, AMemberHasOneVisitADay) {
    TVisit visit;
    visit.MemNum = 12;
    visit.VisitDate = EncodeDate(2024, 4, 2);
    ASSERT_TRUE(visit.New());
    // Only the branch differs from the saved visit, and the database still reports a unique
    // constraint: member and day decide, so a second branch on the same day does not help.
    visit.Branch = "WEST";
    try {
        visit.New();
        FAIL() << "a second visit on one day was saved";
    } catch (const ESqliteException& e) {
        EXPECT_EQ(e.Kind(), TDatabaseErrorKind::UniqueConstraint);
    }
    EXPECT_EQ(CountOf("SELECT count(*) FROM Visit"), 1);
}

}  // namespace
}  // namespace playdex
