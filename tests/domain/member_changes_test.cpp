// Deleting a member with its children, refused while it has toys at home; the member's notes;
// and the statement of the toys a member has at home, found through the member number's index.
#include "domain/member_changes.h"

#include <gtest/gtest.h>

#include <string>

#include "base/resources.h"
#include "db/database.h"
#include "db/statement.h"
#include "domain/domain_test_support.h"

namespace playdex::testing {
namespace {

// Every test fills the database through these two helpers and AddMember, then calls the member
// functions and counts rows to see what they did. The Oids are given by hand, so rows put into one
// table within a test need different ones.
class MemberChangesTest : public DomainDatabaseTest {
  protected:
    // Borrowed and DueBack are both today, and no Toys row is added for the number: the ToyLoan
    // row alone makes the loan that MemberLoanCount counts.
    void Lend(int oid, const std::string& toyNum, int member) {
        ExecSQL("insert into ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack) values (?,?,?,?,?)",
                {oid, toyNum, member, TSqlValue::Date(Today()), TSqlValue::Date(Today())});
    }
    void AddChild(int oid, int member) {
        ExecSQL("insert into Children (Oid, MemNum, Name, Sex) values (?, ?, 'Child', 'F')",
                {oid, member});
    }
};

TEST_F(MemberChangesTest, DeletingTakesTheChildrenAndIsRefusedWhileToysAreOut) {
    TMember kept = AddMember(3, "Base");
    TMember leaving = AddMember(4, "Base");
    AddChild(901, 3);
    AddChild(902, 4);
    AddChild(903, 4);
    Lend(801, "AB 0001/01", 3);
    EXPECT_EQ(MemberLoanCount(3), 1);
    EXPECT_EQ(MemberLoanCount(4), 0);

    EXPECT_EQ(DeleteMember(kept), TMemberDeletion::HasLoans);
    EXPECT_EQ(Count("select count(*) from Members where MemNum = 3"), 1);
    EXPECT_EQ(Count("select count(*) from Children where MemNum = 3"), 1);
    // The refusal must not leave a transaction open, or the next deletion would start inside it.
    EXPECT_FALSE(InTransaction());

    EXPECT_EQ(DeleteMember(leaving), TMemberDeletion::Deleted);
    EXPECT_EQ(Count("select count(*) from Members where MemNum = 4"), 0);
    EXPECT_EQ(Count("select count(*) from Children where MemNum = 4"), 0);
    // Three children went in and two left with member 4, so the one remaining is 901 of member 3.
    EXPECT_EQ(Count("select count(*) from Children"), 1);
}

TEST_F(MemberChangesTest, ADeletionThatFailsLeavesTheChildren) {
    TMember member = AddMember(4, "Base");
    AddChild(902, 4);
    // The member's row cannot be deleted: the children deleted before it come back.
    ExecSQL(
        "create trigger KeepMembers before delete on Members "
        "begin select raise(abort, 'members are kept'); end");
    EXPECT_THROW(DeleteMember(member), std::exception);
    EXPECT_EQ(Count("select count(*) from Children where MemNum = 4"), 1);
    // The exception has to end the transaction as well as undo it.
    EXPECT_FALSE(InTransaction());
}

TEST_F(MemberChangesTest, InsideAnotherTransactionNothingIsDeleted) {
    TMember member = AddMember(4, "Base");
    TTransaction outer;
    EXPECT_THROW(DeleteMember(member), std::exception);
    // Counted while the outer transaction is still open, so the row is there because it was not
    // deleted, not because a rollback restored it.
    EXPECT_EQ(Count("select count(*) from Members where MemNum = 4"), 1);
}

TEST_F(MemberChangesTest, NotesOfSeveralLinesAreKeptAsAList) {
    TMember member = AddMember(4, "Base");
    SetMemberNotes(member, "One\r\nTwo\n\n");
    // The CR LF pair comes back as one LF and the line breaks at the end are dropped.
    EXPECT_EQ(MemberNotes(member), "One\nTwo");
    SetMemberNotes(member, "Single");
    EXPECT_EQ(MemberNotes(member), "Single");
}

TEST_F(MemberChangesTest, TheToysAtHomeAreFoundThroughTheMemberNumberIndex) {
    const auto sql = FindResource("SQL_MEMBERGALLERY");
    ASSERT_TRUE(sql.has_value());
    TQueryPtr plan = RunQuery("EXPLAIN QUERY PLAN " + std::string(*sql));
    std::string steps;
    // The steps are joined into one text, so the checks below do not depend on their order.
    for (plan->First(); !plan->Eof(); plan->Next())
        steps += plan->FieldByName("detail").AsString() + "\n";
    // Either index that starts with the member number.
    EXPECT_NE(steps.find("INDEX ToyLoan_MemNum"), std::string::npos) << steps;
    // The closing bracket matters: the index is searched by the member number alone.
    EXPECT_NE(steps.find("(MemNum=?)"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("SCAN ToyLoan"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("SCAN Toys"), std::string::npos) << steps;
}

}  // namespace
}  // namespace playdex::testing
