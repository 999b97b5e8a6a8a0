// Graph pictures from the real program: a toy's loan graph asked for by its address, and the
// placeholder for one that cannot be drawn.
#include <gtest/gtest.h>

#include "base/date_time.h"
#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

class GraphFlow : public ::testing::Test {
  protected:
    TDataFolder data;
};

TEST_F(GraphFlow, AToysLoanGraphIsAPngAndABadOneThePlaceholder) {
    { TRunningPlaydex first({}, data.Path()); }
    const std::string lastWeek = IsoDate(IncDay(Today(), -7));
    data.Write(
        "insert into History (Oid, ToyNum, MemNum, Borrowed, Returned) values "
        "(2, 'PY 0122/01', 8, '" +
        lastWeek + " 10:00:00', '" + lastWeek + "');");
    TRunningPlaydex program({}, data.Path());
    program.Attach();
    auto picture = program.Get("/graph.LoanOfToy.png?stockItem=PY%200122/01");
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.headers["content-type"].rfind("image/png", 0), 0u);
    EXPECT_EQ(picture.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const std::string tomorrow = ShortDate(IncDay(Today(), 1));
    auto bad = program.Get("/graph.LoanOfToy.png?stockItem=PY%200122/01&dateFrom=" + tomorrow);
    EXPECT_EQ(bad.status, 200);
    EXPECT_EQ(bad.headers["content-type"].rfind("image/svg+xml", 0), 0u);
    EXPECT_EQ(bad.body.rfind("<svg", 0), 0u) << bad.body.substr(0, 40);
}

}  // namespace
}  // namespace playdex::testing
