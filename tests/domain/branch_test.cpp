/*
 * Tests the form of branch codes, the saving and loading of a branch, the list of branches held in
 * memory, and the counting and moving of a branch's toys and members. The code rule needs no
 * database; the other tests run on the BranchTest fixture, which adds branches through TBranch and
 * reads the Branch columns back with plain SQL, so a wrong move shows in the stored rows. The list
 * is shared state filled by LoadBranches, so a test that adds a branch has to load again before
 * the list shows it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/branch.h"
#include "domain/branches.h"
#include "domain/domain_test_support.h"
#include "support/log_capture.h"

namespace playdex {
namespace {

using testing::DomainDatabaseTest;
using testing::TLogCapture;

TEST(Branch, BranchCodesAreOneToFourCapitalLetters) {
    struct Case {
        std::string text;
        bool code;
    };
    // Length and letters are separate rules. "Base" and "ALL*" fit in four characters yet fail,
    // one on its small letters and the other on the star, so neither of these special words can be
    // mistaken for a real branch's code.
    for (const Case& c :
         {Case{"A", true}, Case{"NTH", true}, Case{"WXYZ", true}, Case{"", false},
          Case{"ABCDE", false}, Case{"nth", false}, Case{"Base", false}, Case{"N1", false},
          Case{"N H", false}, Case{"ALL*", false}, Case{"ÄB", false}})
        EXPECT_EQ(IsBranchCode(c.text), c.code) << '"' << c.text << '"';
}

class BranchTest : public DomainDatabaseTest {
  protected:
    // Writes the row but does not reload the branch list. The ASSERT leaves only this helper when
    // it fails, so the calling test still runs on.
    void AddBranch(const std::string& code, const std::string& name) {
        TBranch branch;
        branch.Code = code;
        branch.Name = name;
        ASSERT_TRUE(branch.New());
    }
    // A NULL branch comes back as '<null>', which keeps it apart from a branch stored as an empty
    // string.
    std::string ToyBranch(const std::string& toyNum) {
        return Components().queryLibrary.getStringWithParameters(
            "select coalesce(Branch, '<null>') from Toys where ToyNum = ?", {toyNum});
    }
    std::string MemberBranch(int number) {
        return Components().queryLibrary.getStringWithParameters(
            "select coalesce(Branch, '<null>') from Members where MemNum = ?", {number});
    }
};

TEST_F(BranchTest, RoundTripAndOpenByCode) {
    TBranch saved;
    saved.Code = "NTH";
    saved.Name = "North";
    // The line break here and the apostrophe in the contact's name must come back unchanged.
    saved.Address = "1 Road\r\nTown";
    saved.Phone1 = "0123";
    saved.ContactName = "Ann O'Neil";
    ASSERT_TRUE(saved.New());

    TBranch loaded("NTH");
    EXPECT_TRUE(loaded.Exists);
    EXPECT_EQ(loaded.Name, "North");
    EXPECT_EQ(loaded.Address, "1 Road\r\nTown");
    EXPECT_EQ(loaded.Phone1, "0123");
    EXPECT_EQ(loaded.ContactName, "Ann O'Neil");

    // A failed open empties every field.
    EXPECT_FALSE(loaded.Open("STH"));
    // The joined text is empty only if each of the five fields is, so one comparison covers them
    // all.
    EXPECT_EQ(loaded.Code + loaded.Name + loaded.Address + loaded.Phone1 + loaded.ContactName, "");
    EXPECT_FALSE(loaded.Exists);

    // Each text is looked up as a plain value. Pasted into the SQL, the quotes would end the
    // literal early and Code would name the column, which equals itself in every row.
    for (const std::string hostile : {"' or 1=1 --", "\" or \"\"=\"", "%", "Code"})
        EXPECT_FALSE(TBranch(hostile).Exists) << hostile;

    // Five letters against a width of four: Save throws rather than cutting the code to "NORT".
    saved.Code = "NORTH";
    EXPECT_THROW(saved.Save(), EFieldTooLongException);
    EXPECT_EQ(saved.FieldWidth("Code"), 4);
    EXPECT_EQ(saved.FieldWidth("Name"), 50);
    // A name that is not one of the fields has width 0; Branch is the table's name.
    EXPECT_EQ(saved.FieldWidth("Branch"), 0);
}

TEST_F(BranchTest, TheBranchListStartsWithBase) {
    // The Base line is there even with no branch stored, so the list is not empty on a new
    // database.
    EXPECT_EQ(BranchLines(), std::vector<std::string>{"Base=None"});
    EXPECT_FALSE(AnyBranches());
    EXPECT_FALSE(BranchesInUse());
    AddBranch("STH", "South");
    AddBranch("NTH", "North");
    // AnyBranches and BranchExists see the two new rows at once, while BranchLines and
    // BranchesInUse still answer from the list as last loaded.
    EXPECT_TRUE(AnyBranches());
    EXPECT_TRUE(BranchExists("NTH"));
    EXPECT_FALSE(BranchExists("nth"));
    // Not read again until asked.
    EXPECT_EQ(BranchLines().size(), 1u);
    EXPECT_FALSE(BranchesInUse());
    LoadBranches();
    EXPECT_TRUE(BranchesInUse());
    // South was added first but is listed last: the order does not follow insertion.
    EXPECT_EQ(BranchLines(), (std::vector<std::string>{"Base=None", "NTH=North", "STH=South"}));
    EXPECT_EQ(BranchChoices(), (std::vector<std::string>{"ALL*", "Base", "NTH", "STH"}));
    EXPECT_EQ(BranchCodesText(), "Base,NTH,STH");
}

TEST_F(BranchTest, AFailedReadIsLoggedAndKeepsTheList) {
    AddBranch("NTH", "North");
    LoadBranches();
    // With the table gone the next read fails with a genuine engine error.
    ExecSQL("drop table Branch");
    TLogCapture log;
    EXPECT_NO_THROW(LoadBranches());
    EXPECT_TRUE(log.Has(LevelWarn, "Cannot check branches"));
    EXPECT_TRUE(log.Has(LevelError, "no such table"));
    // The list loaded before the failure stays whole; it is neither emptied nor cut back to Base.
    EXPECT_EQ(BranchLines(), (std::vector<std::string>{"Base=None", "NTH=North"}));
}

TEST_F(BranchTest, CountsOfBaseIncludeRowsWithNoBranch) {
    AddToy("A   0001/01", "Base", 100);
    AddToy("A   0002/01", "", 100);
    AddToy("A   0003/01", TSqlValue::Null(), 100);
    AddToy("A   0004/01", "NTH", 100, true);
    AddToy("A   0005/01", "NTH", 100);
    AddMember(1, "Base");
    AddMember(2, "", "Gone", EncodeDate(2001, 1, 1));
    AddMember(3, "NTH");
    ExecSQL("insert into Members (Oid, MemNum, Branch) values (9, 4, null)");

    struct Case {
        std::string code;
        std::int64_t toys, members;
    };
    // Written-off toys and members who left count too.
    for (const Case& c : {Case{"Base", 3, 3}, Case{"NTH", 2, 1}, Case{"STH", 0, 0}, Case{"", 1, 1},
                          Case{"' or ''='", 0, 0}, Case{"Branch", 0, 0}}) {
        // Base takes in 'Base', the empty string and NULL: toys 1, 2 and 3, and members 1, 2 and
        // 4. An empty code asks for the empty string alone, so it finds toy 2 and member 2 but not
        // the NULL rows.
        const TBranchCounts counts = BranchCounts(c.code);
        EXPECT_EQ(counts.toys, c.toys) << c.code;
        EXPECT_EQ(counts.members, c.members) << c.code;
    }
}

TEST_F(BranchTest, MovingFromBaseAlsoMovesRowsWithNoBranch) {
    AddToy("A   0001/01", "Base", 100);
    AddToy("A   0002/01", "", 100);
    AddToy("A   0003/01", TSqlValue::Null(), 100);
    AddToy("A   0004/01", "STH", 100);
    AddMember(1, "Base");
    AddMember(2, "");
    AddMember(3, "STH");

    // The result adds both tables: three toys and two members make 5.
    EXPECT_EQ(MoveBranch("Base", "NTH"), 5);
    for (const std::string toy : {"A   0001/01", "A   0002/01", "A   0003/01"})
        EXPECT_EQ(ToyBranch(toy), "NTH") << toy;
    EXPECT_EQ(ToyBranch("A   0004/01"), "STH");
    EXPECT_EQ(MemberBranch(1), "NTH");
    EXPECT_EQ(MemberBranch(2), "NTH");
    EXPECT_EQ(MemberBranch(3), "STH");

    // And back: only the rows of that branch move.
    EXPECT_EQ(MoveBranch("STH", "Base"), 2);
    // The 2 rows moved are toy 4 and member 3. Toy 1, already in NTH, must not be swept along.
    EXPECT_EQ(ToyBranch("A   0004/01"), "Base");
    EXPECT_EQ(MemberBranch(3), "Base");
    EXPECT_EQ(ToyBranch("A   0001/01"), "NTH");
    // A source without rows gives 0, which is not the -1 of a refused target.
    EXPECT_EQ(MoveBranch("EAST", "NTH"), 0);
}

TEST_F(BranchTest, AFailedMoveMovesNothing) {
    AddToy("A   0001/01", "STH", 100);
    AddMember(1, "STH");
    // The trigger makes the member half of the move fail, so the toy half has to be undone with
    // it.
    ExecSQL(
        "create trigger NoMemberMoves before update of Branch on Members "
        "begin select raise(abort, 'members are locked'); end");
    EXPECT_ANY_THROW(MoveBranch("STH", "NTH"));
    EXPECT_EQ(ToyBranch("A   0001/01"), "STH");
    EXPECT_EQ(MemberBranch(1), "STH");
    // The connection is left outside any transaction, so later work is kept.
    ExecSQL("drop trigger NoMemberMoves");
    // The same move now succeeds in full, one toy and one member, which shows that the failure
    // left nothing behind to block it.
    EXPECT_EQ(MoveBranch("STH", "NTH"), 2);
    EXPECT_EQ(ToyBranch("A   0001/01"), "NTH");
}

TEST_F(BranchTest, AMoveToSomethingThatIsNotABranchCodeMovesNothing) {
    AddToy("A   0001/01", "STH", 100);
    AddMember(1, "STH");
    for (const std::string target : {"ALL*", "", "nth", "TOOLONG", "' --"}) {
        // A refused target gives -1 before any row changes. Base is the exception to the code
        // rule: it is accepted as a target although IsBranchCode refuses it.
        EXPECT_EQ(MoveBranch("STH", target), -1) << target;
        EXPECT_EQ(ToyBranch("A   0001/01"), "STH");
        EXPECT_EQ(MemberBranch(1), "STH");
    }
    // A hostile source matches no rows.
    EXPECT_EQ(MoveBranch("' or 1=1 --", "NTH"), 0);
    // The source is not held to the code rule, so an odd one counts 0 rows instead of giving -1.
    EXPECT_EQ(MemberBranch(1), "STH");
}

}  // namespace
}  // namespace playdex
