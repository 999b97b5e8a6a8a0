// An action's published properties copied into the parameters of the same names.
#include "db/property_parameters.h"

#include <gtest/gtest.h>

#include <functional>

#include "db/db_test_support.h"

namespace playdex::testing {
namespace {

// The virtual destructor makes the type polymorphic, so a lookup through a pointer can find the
// object's run-time class. Its members cover the kinds that are copied (dates, text, double) and
// two that are not (int, bool).
struct TReportAction {
    virtual ~TReportAction() = default;
    TDateTime fromDate;
    TDateTime toDate;
    std::string branch;
    int count = 0;
    bool active = false;
    double fraction = 0;
};

// Has a branch member like the action above but is never registered, so its refusal comes from the
// missing registration and not from a missing name.
struct TUnpublishedAction {
    std::string branch;
};

// Called from SetUp, so the class is registered again for each test run in the same process, and
// the registry has to accept the repeat.
void RegisterReportAction() {
    PropertyRegistry()
        .Register<TReportAction>("TReportAction")
        .Field("fromDate", &TReportAction::fromDate)
        .Field("toDate", &TReportAction::toDate)
        .Field("branch", &TReportAction::branch)
        .Field("count", &TReportAction::count)
        .Field("active", &TReportAction::active)
        .Field("fraction", &TReportAction::fraction);
}

class CopyPropertiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterReportAction();
        database.Open(folder / "parameters.db", true);
    }
    TTempFolder folder;
    TSqliteDatabase database;
};

TEST_F(CopyPropertiesTest, DatesAndTextsAreCopiedOtherKindsAreNot) {
    TReportAction action;
    action.fromDate = EncodeDate(2024, 1, 2);
    action.toDate = ComposeDateTime(EncodeDate(2024, 1, 31), EncodeTime(18, 30, 0));
    action.branch = "North's";
    action.count = 5;
    action.active = true;
    // The double holds a date's numeric value. The expected text "2023-12-25" below shows that a
    // double property is bound as a date and not as a number.
    action.fraction = EncodeDate(2023, 12, 25).value;
    TSqliteStatement query(database);
    query.SetSQL(
        "SELECT :FROMDATE, :toDate, :branch, :count, :active, :fraction, :unknown, :branch");
    // Position 6, counted from zero, is :unknown. No property has that name, so the value set here
    // must survive the copy.
    query.SetParam(6, "left alone");
    CopyPropertiesToParameters(&query, &action);
    // One value per marker in the order of the SQL. A date without a time gives only the day, and
    // :FROMDATE is matched without regard to case. The int and bool stay NULL, and the repeated
    // :branch fills both positions 2 and 7.
    const std::vector<TSqlValue> expected = {
        TSqlValue("2024-01-02"), TSqlValue("2024-01-31 18:30:00"),
        TSqlValue("North's"),    TSqlValue::Null(),
        TSqlValue::Null(),       TSqlValue("2023-12-25"),
        TSqlValue("left alone"), TSqlValue("North's")};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(query.Param(i), expected[i]) << query.ParamName(i);
    query.Open();
    EXPECT_EQ(query.Field(0).AsDateTime(), action.fromDate);

    // Through a pointer to a base, the object's own class is found.
    TReportAction* asBase = &action;
    EXPECT_NO_THROW(CopyPropertiesToParameters(&query, asBase));
}

TEST_F(CopyPropertiesTest, MissingPartsAreRefused) {
    TReportAction action;
    TSqliteStatement query(database);
    query.SetSQL("SELECT :branch");
    // Returns a marker text when nothing is thrown, so a missing exception shows up as a failed
    // comparison. Exceptions of other classes pass through and fail the test.
    auto text = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const ESetParameterException& e) {
            return e.Text();
        }
        return std::string("(nothing thrown)");
    };
    EXPECT_EQ(text([&] { CopyPropertiesToParameters(nullptr, &action); }), "Need a dataset");
    EXPECT_NE(text([&] {
                  CopyPropertiesToParameters(&query, static_cast<TReportAction*>(nullptr));
              }).find("Does its class publish its properties?"),
              std::string::npos);
    TUnpublishedAction unpublished;
    EXPECT_NE(text([&] {
                  CopyPropertiesToParameters(&query, &unpublished);
              }).find("Cannot make a property reader"),
              std::string::npos);
}

}  // namespace
}  // namespace playdex::testing
