/*
 * Tests setting one extra field on many members or toys at once, and removing one from every
 * record of a kind. The fixture's helpers open a record afresh by its number for each read or
 * write, so the assertions look at what the database holds and not at an object still in memory.
 * Counts returned by the bulk calls are checked together with the values left behind.
 */
#include "domain/extra_field_bulk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/logging.h"
#include "domain/domain_test_support.h"
#include "domain/extra_field.h"
#include "domain/member.h"
#include "domain/toy.h"
#include "support/log_capture.h"

namespace playdex {
namespace {

using testing::TLogCapture;
using testing::TRecordingApp;

class ExtraFieldBulkTest : public testing::DomainDatabaseTest {
  protected:
    std::string MemberValue(int number, const std::string& name) {
        TMember member;
        EXPECT_TRUE(member.OpenByNumber(number));
        return member.GetExtraField(name);
    }
    void SetMemberValue(int number, const std::string& name, const std::string& value) {
        TMember member;
        ASSERT_TRUE(member.OpenByNumber(number));
        member.SetExtraField(name, value);
        ASSERT_TRUE(member.Save());
    }
    // An empty bus leaves the field unset, which is how a test gets a toy without a value.
    TToy NewToy(const std::string& typed, const std::string& bus = "") {
        TToy toy;
        toy.Number.SetUserText(typed);
        if (!bus.empty()) toy.SetExtraField("Bus", bus);
        EXPECT_TRUE(toy.New());
        return toy;
    }
    std::string ToyValue(const std::string& typed, const std::string& name) {
        TToy toy;
        TToyNumber number;
        number.SetUserText(typed);
        EXPECT_TRUE(toy.Open(number)) << typed;
        return toy.GetExtraField(name);
    }
    // The definition is not saved; the removal is handed just a name and a kind of record.
    static TExtraField Definition(const std::string& name, std::string_view object) {
        TExtraField definition;
        definition.Name = name;
        definition.Object = std::string(object);
        return definition;
    }
};

TEST_F(ExtraFieldBulkTest, AMemberThatHasAValueKeepsItUnlessOverwritten) {
    for (int number : {3, 1, 2}) AddMember(number, "Base");
    SetMemberValue(2, "Shoe size", "7");
    // Kept to compare afterwards: a member who is passed over must not be saved again, so the
    // stamp has to stay the same.
    const std::string stampOf2 =
        SingleString("SELECT SaveTimeStamp FROM Members WHERE MemNum = 2");

    TRecordingApp window;
    EXPECT_EQ(SetForAllMembers("Shoe size", "5", false, false), 2);
    EXPECT_EQ(MemberValue(1, "Shoe size"), "5");
    EXPECT_EQ(MemberValue(2, "Shoe size"), "7");
    EXPECT_EQ(MemberValue(3, "Shoe size"), "5");
    EXPECT_EQ(SingleString("SELECT SaveTimeStamp FROM Members WHERE MemNum = 2"), stampOf2);
    EXPECT_EQ(window.statuses.back(), "");
    EXPECT_EQ(window.percents.back(), 100);

    // With overwriting on, member 2's 7 is replaced as well, so the count is 3. The value reads
    // back with a line break after each line, the last one included.
    EXPECT_EQ(SetForAllMembers("Shoe size", "Large\r\nWide", true, true), 3);
    EXPECT_EQ(MemberValue(2, "Shoe size"), "Large\r\nWide\r\n");
}

TEST_F(ExtraFieldBulkTest, ToysAreSetAndFieldsRemovedFromEveryRecord) {
    NewToy("AB1", "A");
    NewToy("AB2");
    NewToy("AB3", "C");
    EXPECT_EQ(SetForAllToys("Bus", "B", false, false), 1);
    EXPECT_EQ(ToyValue("AB2", "Bus"), "B");
    EXPECT_EQ(ToyValue("AB3", "Bus"), "C");

    AddMember(1, "Base");
    // Starting at -1 shows that the call sets both counts, since 0 is a result it can give.
    int removed = -1;
    int without = -1;
    // The name is given as "bus" but was stored as "Bus", so case must not matter. All three toys
    // have a value by now, and the member is not counted.
    ASSERT_TRUE(RemoveFromAllRecords(Definition("bus", ToyObject), removed, without));
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(without, 0);
    EXPECT_EQ(ToyValue("AB1", "Bus"), "");
    ASSERT_TRUE(RemoveFromAllRecords(Definition("Bus", MemberObject), removed, without));
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(without, 1);

    TLogCapture log;
    EXPECT_FALSE(RemoveFromAllRecords(Definition("Bus", "Branch"), removed, without));
    EXPECT_TRUE(log.Has(LevelError, "Object type \"Branch\" is not one of \"Member\",\"Toy\""));
}

TEST_F(ExtraFieldBulkTest, ASaveThatFailsLeavesEveryRecordAsItWas) {
    AddMember(1, "Base");
    AddMember(2, "Base");
    // Member 2's last name is longer than its column allows, so it cannot be saved.
    ExecSQL("UPDATE Members SET LastName = ? WHERE MemNum = 2", {std::string(80, 'x')});
    // Member 1 could be saved without trouble, so finding no value there shows that the change is
    // all or nothing. The exception must not leave a transaction open either.
    EXPECT_THROW(SetForAllMembers("Shoe size", "5", true, false), EFieldTooLongException);
    EXPECT_EQ(MemberValue(1, "Shoe size"), "");
    EXPECT_FALSE(Connection().InTransaction());
}

}  // namespace
}  // namespace playdex
