// The graph pages on a real database: the loan graphs of a toy and of its copies, the heap graph
// and the timing sparklines, asked for as the viewer asks for their pictures.
#include <gtest/gtest.h>

#include "pages/graph_actions.h"
#include "pages/graph_pictures_support.h"
#include "pages/pages_test_support.h"

namespace playdex::testing {
namespace {

constexpr unsigned Line = 0xFF9999, White = 0xFFFFFF, Border = 0xDDDDFF;

// Asks for pictures through the framework by their address, so each test covers the reading of the
// address, the query and the drawing together.
class GraphPagesTest : public PagesTest {
  protected:
    TBitmap Picture(const std::string& source) {
        TMemoryStream image;
        EXPECT_TRUE(PageFramework()->drawGraph(source, image)) << source;
        EXPECT_EQ(image.contentType, "image/png") << source;
        return DecodePng(image.bytes);
    }
    // drawGraph returns true for the placeholder as well, so its result alone can't tell a failed
    // graph from a good one. The bytes are compared instead.
    bool IsPlaceholder(const std::string& source) {
        TMemoryStream image;
        return PageFramework()->drawGraph(source, image) &&
               image.bytes == BadGraphPicture().bytes;
    }
    // The rows of a loan statement as "day=count".
    std::vector<std::string> Rows(const std::string& statement, const std::string& stockItem,
                                  TDateTime dateFrom = TDateTime()) {
        TQueryPtr query = QueryLibrary().getQuery(statement);
        query->SetParam("stockItem", TSqlValue(stockItem));
        // The date is set only where the statement has that parameter, so one helper serves both
        // loan statements. Left out by the caller, dateFrom is the zero date, which lets every
        // loan through.
        if (query->HasParam("dateFrom")) query->SetParam("dateFrom", TSqlValue::Date(dateFrom));
        query->Open();
        std::vector<std::string> rows;
        for (query->First(); !query->Eof(); query->Next())
            rows.push_back(query->Field(0).AsString() + "=" + query->Field(1).AsString());
        QueryLibrary().close(*query);
        return rows;
    }
    // A negative number gives a day to come: DaysAgo(-9) is nine days from today, used as the date
    // a current loan is due.
    static std::string DaysAgo(int days) { return IsoDate(IncDay(Today(), -days)); }
};

TEST_F(GraphPagesTest, AToyNeverBorrowedGivesTheFrameWithoutALine) {
    AddToy("PY 0122/01", "PY122/1", "Puzzle");
    // %20 is the space inside the stock number; the address must be decoded before the toy is
    // looked up.
    TBitmap picture = Picture("graph.LoanOfToy.png?stockItem=PY%200122/01");
    ASSERT_TRUE(IsPicture(picture));
    EXPECT_EQ(BitmapWidth(picture.get()), 140);
    EXPECT_EQ(BitmapHeight(picture.get()), 100);
    EXPECT_EQ(PointColour(picture.get(), 0, 0), Border);
    EXPECT_GT(PointsOfColour(picture, White), 5000);
    EXPECT_EQ(PointsOfColour(picture, Line), 0);
}

TEST_F(GraphPagesTest, ALoanOfTodayWithATimeOfDayIsDrawn) {
    // The hour may lie after the moment the test runs. The loan must be drawn by its day all the
    // same.
    AddHistory("PY 0122/01", 1, DaysAgo(0) + " 10:30:00", DaysAgo(0) + " 11:00:00");
    const std::string source = "graph.LoanOfToy.png?stockItem=PY%200122/01&dateFrom=" +
                               ShortDate(IncDay(Today(), -3));
    EXPECT_GT(PointsOfColour(Picture(source), Line), 0);
    // Another toy's loans are not its own.
    EXPECT_EQ(PointsOfColour(Picture("graph.LoanOfToy.png?stockItem=PY%200122/02&dateFrom=" +
                                     ShortDate(IncDay(Today(), -3))),
                             Line),
              0);
}

TEST_F(GraphPagesTest, EveryLoanOfADayCountsWhereverItIsKept) {
    // Days are counted back from today because the graphs are asked for without an end date. The
    // toy /01 has loans in the history and a current one; /02 is another copy of it and 0123/01 a
    // different toy, there to show what each statement leaves out.
    AddHistory("PY 0122/01", 1, DaysAgo(9), DaysAgo(8));
    AddHistory("PY 0122/01", 2, DaysAgo(5) + " 09:00:00", DaysAgo(4));
    AddHistory("PY 0122/01", 3, DaysAgo(5) + " 15:00:00", DaysAgo(4));
    AddLoan("PY 0122/01", 4, DaysAgo(5), DaysAgo(-9));
    AddHistory("PY 0122/02", 5, DaysAgo(5), DaysAgo(4));
    AddLoan("PY 0122/02", 6, DaysAgo(1), DaysAgo(-13));
    AddHistory("PY 0123/01", 7, DaysAgo(5), DaysAgo(4));
    AddHistory("PY 0122/01", 8, DaysAgo(2), DaysAgo(1));
    AddHistory("PY 0122/01", 9, DaysAgo(2), DaysAgo(1));
    // Five days ago gives 3: two history rows at different hours and the current loan. The loan of
    // nine days ago lies before the starting day and is missing here, but appears in the next
    // check, which sets none.
    EXPECT_EQ(Rows("#GraphLoanOfToy", "PY 0122/01", IncDay(Today(), -6)),
              (std::vector<std::string>{DaysAgo(5) + "=3", DaysAgo(2) + "=2"}));
    EXPECT_EQ(Rows("#GraphLoanOfToy", "PY 0122/01"),
              (std::vector<std::string>{DaysAgo(9) + "=1", DaysAgo(5) + "=3",
                                        DaysAgo(2) + "=2"}));
    // The % matches every copy, so the loan of /02 raises five days ago from 3 to 4 and its
    // current loan adds yesterday. Toy 0123/01 was lent on that same day and must not be counted.
    EXPECT_EQ(Rows("#GraphLoanOfDuplicateToys", "PY 0122/%"),
              (std::vector<std::string>{DaysAgo(9) + "=1", DaysAgo(5) + "=4", DaysAgo(2) + "=2",
                                        DaysAgo(1) + "=1"}));
    // The address ends at the slash, without the % that the statement itself was given above.
    EXPECT_GT(PointsOfColour(Picture("graph.LoanOfDuplicateToys.png?stockItem=PY%200122/"), Line),
              0);
}

TEST_F(GraphPagesTest, AGraphThatCannotBeDrawnShowsThePlaceholder) {
    AddHistory("PY 0122/01", 1, DaysAgo(3), DaysAgo(2));
    // A starting day after today puts the low date above the high one, a span the aggregators
    // refuse. The viewer still gets a picture, the placeholder. The second check, with a start two
    // days back, shows that the date was the reason.
    EXPECT_TRUE(IsPlaceholder("graph.LoanOfToy.png?stockItem=PY%200122/01&dateFrom=" +
                              ShortDate(IncDay(Today(), 2))));
    EXPECT_FALSE(IsPlaceholder("graph.LoanOfToy.png?stockItem=PY%200122/01&dateFrom=" +
                               ShortDate(IncDay(Today(), -2))));
}

TEST_F(GraphPagesTest, TheHeapGraphShowsTheHistoryItIsGiven) {
    // The source is a replaceable function, so the test can supply four known readings in place of
    // the program's own.
    MemoryHistorySource() = [] {
        return TMemoryHistoryReading{IncDay(Now(), -1), {1000, 1500, 1200, 2000}};
    };
    TBitmap picture = Picture("graph.MemoryHistory.png");
    // Taken out before the ASSERT, which leaves the test on failure and would otherwise let later
    // tests see this made-up history.
    MemoryHistorySource() = nullptr;
    ASSERT_TRUE(IsPicture(picture));
    EXPECT_EQ(BitmapWidth(picture.get()), 140);
    EXPECT_GT(PointsOfColour(picture, Line), 0);
    // Without a history the chart is empty.
    EXPECT_EQ(PointsOfColour(Picture("graph.memoryHistory.png"), Line), 0);
}

TEST_F(GraphPagesTest, ASparklineShowsTheSamplesOfItsStatement) {
    // Ids are given in the order in which statements are recorded. Clearing first makes "select 1"
    // number 1, whatever ran before.
    Components().queryTimes.Clear();
    for (int ms : {5, 40, 12, 7}) Components().queryTimes.Record("select 1", ms);
    TBitmap samples = Picture("graph.sparkline.timing.png?id=1");
    ASSERT_TRUE(IsPicture(samples));
    EXPECT_EQ(BitmapWidth(samples.get()), 110);
    EXPECT_EQ(BitmapHeight(samples.get()), 32);
    EXPECT_GT(PointsOfColour(samples, 0x999999), 0);
    // The peak of 40 is the second sample and not the last, so it gets the red mark.
    EXPECT_GT(PointsOfColour(samples, 0xC00000), 0);
    // Ids start at 1 and one statement is recorded, so none of these has samples. Each gives the
    // empty picture with its grey band, not an error.
    for (const char* id : {"0", "2", "33"}) {
        TBitmap none = Picture(std::string("graph.sparkline.timing.png?id=") + id);
        ASSERT_TRUE(IsPicture(none)) << id;
        EXPECT_EQ(PointColour(none.get(), 0, 0), White) << id;
        EXPECT_EQ(PointColour(none.get(), 50, 15), 0xF0F0F0u) << id;
        EXPECT_EQ(PointsOfColour(none, 0x999999), 0) << id;
    }
}

}  // namespace
}  // namespace playdex::testing
