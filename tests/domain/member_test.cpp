/*
 * Exercises a member as an object and as a stored row. The plain tests check names, the rule for
 * who is a current member, column widths and the defaults of a new object. The database tests save
 * with New or Save and read back with OpenByNumber or by Oid, mostly into a second object so that
 * nothing left in memory can hide a missing column. Opening also clears the object first, which
 * the test of a reused object depends on. The last test reads members in bulk through
 * TMemberFactory.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "db/object_persistant.h"
#include "domain/domain_test_support.h"
#include "domain/member.h"

namespace playdex {
namespace {

using testing::DomainDatabaseTest;

// Each part is trimmed and empty parts are skipped, so " Dr ", " Ann " and " Lee " give "Dr Ann
// Lee" with single spaces. The organisation is displayed only if the member is listed by it and it
// is not empty: "Lee & Co" with the flag off still displays "Lee".
TEST(Member, DisplayNameFromPersonOrOrganisation) {
    struct Case {
        std::string title, first, last, organisation;
        bool byOrganisation;
        std::string person, display;
    };
    const Case cases[] = {
        {"Mrs", "", "Smith", "", false, "Mrs Smith", "Mrs Smith"},
        {" Dr ", " Ann ", " Lee ", "", false, "Dr Ann Lee", "Dr Ann Lee"},
        {"", "", "Lee", "Lee & Co", false, "Lee", "Lee"},
        {"", "Ann", "Lee", "Lee & Co", true, "Ann Lee", "Lee & Co"},
        // Listed by organisation but there is none: the person name.
        {"Mr", "Tom", "Jones", "", true, "Mr Tom Jones", "Mr Tom Jones"},
        {"Mrs", "Jane", "", "", false, "Mrs Jane", "Mrs Jane"},
        {"", "", "", "", false, "", ""},
    };
    for (const auto& c : cases) {
        TMember member;
        member.Title = c.title;
        member.FirstName = c.first;
        member.LastName = c.last;
        member.Organisation = c.organisation;
        member.ListByOrg = c.byOrganisation;
        EXPECT_EQ(member.PersonName(), c.person);
        EXPECT_EQ(member.DisplayName(), c.display);
    }
}

// An unset DateLeft lies before the cut-off, so "not left" needs no separate flag. The cut-off day
// itself still counts as current, and one day later, 2 January 1900, counts as left.
TEST(Member, CurrentMembersAreThoseWithADateLeftOnOrBeforeTheCutOff) {
    EXPECT_EQ(CurrentMemberCutOff(), EncodeDate(1900, 1, 1));
    EXPECT_TRUE(IsCurrentMember(TDateTime()));
    EXPECT_TRUE(IsCurrentMember(EncodeDate(1900, 1, 1)));
    EXPECT_FALSE(IsCurrentMember(EncodeDate(1900, 1, 2)));
    EXPECT_FALSE(IsCurrentMember(EncodeDate(1965, 6, 1)));
    EXPECT_FALSE(IsCurrentMember(EncodeDate(2023, 6, 1)));
    // The condition carries a placeholder, so a query that uses it must also pass
    // CurrentMemberCutOffValue() at that position among its values.
    EXPECT_EQ(CurrentMemberCondition("m.DateLeft"), "m.DateLeft <= ?");
    EXPECT_EQ(CurrentMemberCutOffValue().AsString(), "1900-01-01");
}

// The width of Name follows from the others: a title of 10, two names of 30 and the two spaces
// between them make 72. Widening one of those columns means widening Name too.
TEST(Member, FieldWidths) {
    TMember member;
    struct Case {
        const char* column;
        int width;
    };
    for (const Case c :
         {Case{"FirstName", 30}, Case{"LastName", 30}, Case{"Phone1", 30}, Case{"Phone2", 30},
          Case{"Title", 10}, Case{"Joined", 10}, Case{"JobTitle", 50}, Case{"Organisation", 50},
          Case{"Address", 200}, Case{"MemNum", 5}, Case{"Branch", 4}, Case{"Name", 72},
          Case{"Notes", 0}, Case{"ListByOrg", 0}})
        EXPECT_EQ(member.FieldWidth(c.column), c.width) << c.column;
}

// A new member has no valid number until one is given, so the caller must set it before saving if
// the member is to have one.
TEST(Member, ANewMemberHasTheDefaults) {
    TMember member;
    EXPECT_FALSE(member.Number.Valid());
    EXPECT_EQ(member.Branch, "Base");
    EXPECT_EQ(member.Joined, Today());
    EXPECT_TRUE(member.DateLeft.IsZero());
    EXPECT_FALSE(member.ListByOrg);
    EXPECT_FALSE(member.HasLeft());
}

class MemberTest : public DomainDatabaseTest {};

TEST_F(MemberTest, EveryFieldRoundTrips) {
    TMember saved;
    saved.Number.SetNumber(321);
    saved.Title = "Ms";
    saved.FirstName = "Zoë";
    saved.LastName = "O'Brien";
    saved.JobTitle = "Director";
    saved.Organisation = "Toys \"R\" Fun";
    // The line break, and the quotes and accents in the other fields, must come back exactly as
    // they were typed.
    saved.Address = "1 High St\r\nTown";
    saved.Phone1 = "0123";
    saved.Phone2 = "+44 1";
    saved.Joined = EncodeDate(2019, 4, 30);
    saved.ListByOrg = true;
    saved.Branch = "NTH";
    saved.DateLeft = EncodeDate(2023, 1, 2);
    // "Colour" is not a field of TMember but a value kept by name, and it has to survive the save
    // along with the fixed columns.
    saved.SetExtraField("Colour", "Red");
    ASSERT_TRUE(saved.New());

    TMember loaded;
    ASSERT_TRUE(loaded.OpenByNumber(321));
    EXPECT_EQ(loaded.Oid, saved.Oid);
    EXPECT_EQ(loaded.Number.Number(), 321);
    EXPECT_EQ(loaded.Title, "Ms");
    EXPECT_EQ(loaded.FirstName, "Zoë");
    EXPECT_EQ(loaded.LastName, "O'Brien");
    EXPECT_EQ(loaded.JobTitle, "Director");
    EXPECT_EQ(loaded.Organisation, "Toys \"R\" Fun");
    EXPECT_EQ(loaded.Address, "1 High St\r\nTown");
    EXPECT_EQ(loaded.Phone1, "0123");
    EXPECT_EQ(loaded.Phone2, "+44 1");
    EXPECT_EQ(loaded.Joined, EncodeDate(2019, 4, 30));
    EXPECT_TRUE(loaded.ListByOrg);
    EXPECT_EQ(loaded.Branch, "NTH");
    EXPECT_EQ(loaded.DateLeft, EncodeDate(2023, 1, 2));
    EXPECT_TRUE(loaded.HasLeft());
    EXPECT_EQ(loaded.GetExtraField("Colour"), "Red");
    // The stored name is the display name, made at every save.
    EXPECT_EQ(Components().queryLibrary.getStringWithParameters(
                  "select Name from Members where MemNum = ?", {321}),
              "Toys \"R\" Fun");
    // Only the flag changes, yet the stored name must change with it from the organisation to the
    // title, first and last name.
    loaded.ListByOrg = false;
    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(Components().queryLibrary.getStringWithParameters(
                  "select Name from Members where MemNum = ?", {321}),
              "Ms Zoë O'Brien");
}

// The longest parts give 10 + 1 + 30 + 1 + 30 = 72 characters, which just fits. A first name of 31
// is over its own limit and the save is refused.
TEST_F(MemberTest, TheLongestPersonNameFitsTheNameColumn) {
    TMember member;
    member.Number.SetNumber(1);
    member.Title = std::string(10, 'T');
    member.FirstName = std::string(30, 'F');
    member.LastName = std::string(30, 'L');
    EXPECT_EQ(member.PersonName().size(), 72u);
    ASSERT_TRUE(member.New());
    member.FirstName = std::string(31, 'F');
    EXPECT_THROW(member.Save(), EFieldTooLongException);
}

TEST_F(MemberTest, AReusedObjectStartsClean) {
    AddMember(10, "NTH", "Left", EncodeDate(2020, 5, 5));
    TMember member;
    ASSERT_TRUE(member.OpenByNumber(10));
    // These values are set in memory and not saved, so they can disappear only if opening clears
    // the object, not because a row overwrites them.
    member.ListByOrg = true;
    member.Organisation = "Org";
    member.SetExtraField("Colour", "Red");
    ASSERT_TRUE(member.HasLeft());

    // Opening a number that is not there leaves nothing of the old member behind.
    EXPECT_FALSE(member.OpenByNumber(11));
    EXPECT_FALSE(member.Exists);
    EXPECT_EQ(member.Oid, "");
    EXPECT_FALSE(member.Number.Valid());
    EXPECT_EQ(member.LastName, "");
    EXPECT_EQ(member.Organisation, "");
    EXPECT_FALSE(member.ListByOrg);
    EXPECT_EQ(member.Branch, "Base");
    EXPECT_TRUE(member.DateLeft.IsZero());
    EXPECT_FALSE(member.HasLeft());
    EXPECT_EQ(member.GetExtraField("Colour"), "");

    // So a new member made with it has not left either.
    member.Number.SetNumber(11);
    member.LastName = "New";
    ASSERT_TRUE(member.New());
    // Read through a fresh object, to see the stored row and not the state of the one just saved.
    TMember check;
    ASSERT_TRUE(check.OpenByNumber(11));
    EXPECT_FALSE(check.HasLeft());
    EXPECT_EQ(check.Branch, "Base");
}

// Members exist at both ends of the range, so 0 and 32768 are refused for being just outside it,
// while 1 and 32767 open.
TEST_F(MemberTest, InvalidNumbersOpenNothing) {
    AddMember(1, "Base");
    AddMember(32767, "Base");
    TMember member;
    for (int number : {0, -1, 32768, 100000}) {
        EXPECT_FALSE(member.OpenByNumber(number)) << number;
        EXPECT_FALSE(member.Exists);
    }
    EXPECT_TRUE(member.OpenByNumber(1));
    EXPECT_TRUE(member.OpenByNumber(32767));
    // Text that is not a number leaves an invalid TMemNumber, and opening by it finds nothing
    // instead of failing.
    TMemNumber typed;
    typed.SetText("12a");
    EXPECT_FALSE(member.OpenByNumber(typed));
}

// The missing number is stored as null, not as 0. SQL does not treat two nulls as equal, so a
// second member without a number can be saved beside the first.
TEST_F(MemberTest, AMemberWithoutAValidNumberIsSavedWithoutOne) {
    TMember member;
    member.LastName = "Nobody";
    ASSERT_TRUE(member.New());
    EXPECT_EQ(Count("select count(*) from Members where MemNum is null"), 1);
    TMember other;
    other.LastName = "Nobody else";
    EXPECT_TRUE(other.New());
    TMember loaded;
    // Without a number there is nothing for OpenByNumber to search for, so the member is opened by
    // its Oid.
    loaded.Oid = member.Oid;
    ASSERT_TRUE(loaded.OpenOid());
    EXPECT_FALSE(loaded.Number.Valid());
    EXPECT_EQ(loaded.LastName, "Nobody");
}

// Members are added as 30, 10, 20 and come out sorted by number. getMember takes a row counted
// from 0, while IndexOf takes a member number and gives its row, or -1: number 30 is in row 2.
TEST_F(MemberTest, FactoryHandsOutMembersInNumberOrder) {
    for (int number : {30, 10, 20}) AddMember(number, "Base", "M" + std::to_string(number));
    AddMember(40, "NTH", "M40");
    TMemberFactory all;
    ASSERT_EQ(all.Count(), 4);
    EXPECT_EQ(all.getMember(0)->Number.Number(), 10);
    // The rows are asked for out of sequence, 2 before 1, so each call has to find its own row and
    // not simply the next one.
    EXPECT_EQ(all.getMember(2)->LastName, "M30");
    EXPECT_EQ(all.getMember(1)->LastName, "M20");
    EXPECT_TRUE(all.getMember(3)->Exists);
    EXPECT_EQ(all.IndexOf(30), 2);
    EXPECT_EQ(all.getMember(all.IndexOf(40))->Number.Number(), 40);
    EXPECT_EQ(all.IndexOf(99), -1);
    try {
        all.getMember(4);
        FAIL() << "row 4 of 4";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "TMemberFactory.getMember(4) must be between 0 and 4");
    }
    EXPECT_THROW(all.getMember(-1), std::out_of_range);

    // The filter is a condition with a placeholder plus the values for it. The value is compared
    // as plain text, so the second factory looks for a branch with that odd name and finds none.
    TMemberFactory north("Branch = ?", {"NTH"});
    ASSERT_EQ(north.Count(), 1);
    EXPECT_EQ(north.getMember(0)->LastName, "M40");
    TMemberFactory hostile("Branch = ?", {"' or 1=1 --"});
    EXPECT_EQ(hostile.Count(), 0);
}

}  // namespace
}  // namespace playdex
