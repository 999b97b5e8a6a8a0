// The summary pages: a day, an ISO week, a month, the loans, with the month's calendar.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/url.h"
#include "pages/page_dates.h"
#include "pages/query_actions.h"
#include "pages/pages_test_support.h"

namespace playdex::testing {
namespace {

using SummaryPageTest = PagesTest;

// Checks the summary pages as HTML text: which toys and members a month, week or day lists, what
// the loan lists hold, and how the calendar beside them is drawn. The tests store toys, members,
// loans and past loans, ask Show for an address and look for titles, rows, links and counts in the
// page. Some tests use fixed past dates, while those about the current month and overdue toys
// reckon from Today. MonthTitle builds the title expected for whatever month the tests run in.
std::string MonthTitle(TDateTime day) {
    int year = 0, month = 0, d = 0;
    DecodeDate(day, year, month, d);
    return FormatDateTime("mmmm", day) + " " + std::to_string(year);
}

// All rows of all cases are stored before any page is shown, so each page must also leave out the
// days that belong to the other cases. The dates sit on the edges: first and last day, late hours
// of the last day, and the days just outside.
TEST_F(SummaryPageTest, EachRangeListsTheEventsOfItsDaysAtAnyTimeOfTheDay) {
    struct Case {
        const char* url;
        const char* title;
        // The month the calendar shows. For a week that spans two months it is not simply that of
        // the first day: week 1 of 2015 starts on 2014-12-29, yet January is expected.
        const char* calendarMonth;
        std::vector<const char*> inside;
        std::vector<const char*> outside;
    };
    const Case cases[] = {
        {"summary?year=2012&month=2",
         "February 2012",
         "February",
         {"2012-02-01", "2012-02-15 09:00:00", "2012-02-29", "2012-02-29 18:30:00"},
         {"2012-01-31", "2012-01-31 23:59:59", "2012-03-01"}},
        {"summary?year=2010&month=2",
         "February 2010",
         "February",
         {"2010-02-01", "2010-02-28", "2010-02-28 23:00:00"},
         {"2010-03-01", "2010-01-31"}},
        {"summary?week=10&year=2011",
         "Week 10 of 2011",
         "March",
         {"2011-03-07", "2011-03-10", "2011-03-13", "2011-03-13 23:00:00"},
         {"2011-03-06", "2011-03-14", "2011-03-14 00:00:01"}},
        {"calendar?year=2015&week=1",
         "Week 1 of 2015",
         "January",
         {"2014-12-29", "2015-01-04 12:00:00"},
         {"2014-12-28", "2015-01-05"}},
        {"calendar?year=2011&month=4&day=13",
         "13/04/2011",
         "April",
         {"2011-04-13", "2011-04-13 10:00:00"},
         {"2011-04-12", "2011-04-14"}},
    };
    // The number runs on across the cases, which keeps toy and member numbers unique.
    int number = 0;
    for (const auto& c : cases) {
        for (const auto* dates : {&c.inside, &c.outside}) {
            for (const char* date : *dates) {
                ++number;
                // The stored number is padded to four digits while the shown one is not: 12 gives
                // "AB 0012/01" and "AB12/1". The padding works only for numbers of up to four
                // digits, as 4 minus a longer size would wrap around to a huge length.
                AddToy("AB " + std::string(4 - std::to_string(number).size(), '0') +
                           std::to_string(number) + "/01",
                       "AB" + std::to_string(number) + "/1", std::string("Toy of ") + date, date);
                AddMember(number, std::string("Member of ") + date, date);
            }
        }
    }
    for (const auto& c : cases) {
        const std::string page = Show(c.url);
        EXPECT_TRUE(
            Has(page, "<th class=\"title\" colspan=\"2\">" + std::string(c.title) + "</th>"))
            << c.url << "\n"
            << page.substr(0, 3000);
        EXPECT_TRUE(Has(page, std::string(">") + c.calendarMonth + "</A>")) << c.url;
        for (const char* date : c.inside) {
            EXPECT_TRUE(Has(page, std::string("Toy of ") + date)) << c.url << " " << date;
            EXPECT_TRUE(Has(page, std::string("Member of ") + date)) << c.url << " " << date;
        }
        for (const char* date : c.outside) {
            EXPECT_FALSE(Has(page, std::string("Toy of ") + date)) << c.url << " " << date;
            EXPECT_FALSE(Has(page, std::string("Member of ") + date)) << c.url << " " << date;
        }
        // Each date inside stands for one toy and one member, so February 2012 with four dates
        // must show 8 items. The count is needed because "Toy of 2012-02-29" is also found within
        // "Toy of 2012-02-29 18:30:00". A date added to one case must not fall in the range of
        // another, or this total changes.
        EXPECT_TRUE(Has(page, std::to_string(2 * c.inside.size()) + " item(s)")) << c.url;
    }
}

TEST_F(SummaryPageTest, RowsLinkToTheirToyOrMember) {
    AddToy("AB 0012/02", "AB12/2", "Ark", "2012-02-03");
    AddMember(17, "Mrs Smith", "2012-02-04");
    const std::string page = Show("summary?year=2012&month=2");
    EXPECT_TRUE(Has(page, "<a href=\"viewStock?stockNumber=AB12%2F2\">AB12/2</a>")) << page;
    EXPECT_TRUE(Has(page, "<a href=\"member://17\">17</a>"));
    EXPECT_TRUE(Has(page, "03 Feb 2012"));
    // Toys first, by date.
    EXPECT_LT(page.find(">Ark<"), page.find(">Mrs Smith<"));
}

TEST_F(SummaryPageTest, WithoutParametersTheCurrentMonthIsListed) {
    const TDateTime today = Today();
    AddToy("AB 0001/01", "AB1/1", "Bought today", IsoDate(today));
    AddToy("AB 0002/01", "AB2/1", "Bought long ago", "2001-05-05");
    // The three addresses are names for the same page when no parameters are given. Only the
    // current month can contain today's cell, hence the check for calendarToday.
    for (const char* url : {"summary", "home", "calendar"}) {
        const std::string page = Show(url);
        EXPECT_TRUE(Has(page, ">" + MonthTitle(today) + "</th>")) << url;
        EXPECT_TRUE(Has(page, "Bought today")) << url;
        EXPECT_FALSE(Has(page, "Bought long ago")) << url;
        EXPECT_TRUE(Has(page, "<TABLE CLASS=\"calendar\">")) << url;
        EXPECT_TRUE(Has(page, "CLASS=\"calendarToday\"")) << url;
    }
    // A day of this month: day=5 alone names this year and month.
    int year = 0, month = 0, day = 0;
    DecodeDate(today, year, month, day);
    // Day 5 exists in every month, so this holds whenever the test is run.
    const std::string fifth = Show("summary?day=5");
    EXPECT_TRUE(Has(fifth, ">" + ShortDate(EncodeDate(year, month, 5)) + "</th>"));
}

TEST_F(SummaryPageTest, TheLinksOfTheSummaryShowWhatTheyName) {
    const TDateTime today = Today();
    AddToy("AB 0001/01", "AB1/1", "Late ark", "2001-01-01");
    AddToy("AB 0002/01", "AB2/1", "Ball due next year", "2001-01-01");
    AddToy("AB 0003/01", "AB3/1", "Bought today", IsoDate(today));
    AddMember(4, "Ann");
    // Due in 2003, this loan is overdue on any day the test runs, while the next one, due 365 days
    // ahead, is on loan but not overdue. The third toy has no loan and must stay out of both
    // lists.
    AddLoan("AB 0001/01", 4, IsoDate(IncDay(today, -30)), "2003-10-10");
    AddLoan("AB 0002/01", 4, IsoDate(today), IsoDate(IncDay(today, 365)));
    const std::string page = Show("summary?year=2011&month=3");
    for (const char* link : {"summary?list=today", "summary?list=OnLoan", "summary?list=Overdue"})
        EXPECT_TRUE(Has(page, std::string("<a href=\"") + link + "\">")) << link;

    const std::string onLoan = Show("summary?list=OnLoan");
    EXPECT_TRUE(Has(onLoan, ">Toys on loan</th>"));
    EXPECT_TRUE(Has(onLoan, "Late ark"));
    EXPECT_TRUE(Has(onLoan, "Ball due next year"));
    EXPECT_FALSE(Has(onLoan, "Bought today"));
    // The latest due date first.
    EXPECT_LT(onLoan.find("Ball due next year"), onLoan.find("Late ark"));
    EXPECT_TRUE(Has(onLoan, "10 Oct 2003"));
    // There is no month 13, and the page then falls back to the list of toys on loan rather than
    // to an error.
    EXPECT_EQ(Show("summary?month=13").find("Late ark") != std::string::npos, true);
    EXPECT_TRUE(Has(Show("summary?month=13"), ">Toys on loan</th>"));

    const std::string overdue = Show("summary?list=Overdue");
    EXPECT_TRUE(Has(overdue, ">Toys overdue</th>"));
    EXPECT_TRUE(Has(overdue, "Late ark"));
    EXPECT_FALSE(Has(overdue, "Ball due next year"));
    // Each loan list leads to its screen, with the links to book in and re-book.
    EXPECT_TRUE(Has(onLoan, "<a href=\"onloan\">The whole list of Toys on loan</a>"));
    EXPECT_TRUE(Has(overdue, "<a href=\"overdue\">The whole list of overdue Toys</a>"));
    EXPECT_FALSE(Has(Show("summary?year=2011&month=3"), "The whole list"));

    // The list parameter wins over year and month: the title is today's date, not March 2011.
    const std::string todays = Show("summary?year=2011&month=3&list=today");
    EXPECT_TRUE(Has(todays, ">" + ShortDate(today) + "</th>"));
    EXPECT_TRUE(Has(todays, "Bought today"));
    EXPECT_FALSE(Has(todays, "Late ark"));
}

TEST_F(SummaryPageTest, ALongLoanListShowsItsFirstRowsAndSaysHowManyThereAre) {
    const TDateTime today = Today();
    AddMember(4, "Ann");
    // Overdue: due the day before today, whatever the time; due today is not overdue yet.
    const int overdue = PageListRows + 3;
    for (int i = 1; i <= overdue + 2; ++i) {
        const std::string number = std::to_string(i);
        const std::string stored = "AB " + std::string(4 - number.size(), '0') + number + "/01";
        AddToy(stored, "AB" + number + "/1", "Toy " + number);
        // The due dates cycle through seven days: toy 7 was due yesterday, toy 1 two days ago and
        // toy 6 seven days ago, then toy 8 two days ago again. Every second one also carries a
        // late hour, which must not change whether it is overdue.
        const TDateTime due = i <= overdue ? IncDay(today, -1 - i % 7) : today;
        AddLoan(stored, 4, "2020-01-01", IsoDate(due) + (i % 2 == 0 ? " 23:00:00" : ""));
    }
    struct Case {
        const char* url;
        int found;
    };
    for (const Case& c : {Case{"summary?list=OnLoan", overdue + 2},
                          Case{"summary?list=Overdue", overdue}}) {
        const std::string page = Show(c.url);
        // The item count gives the rows shown, not those found; the full number appears only in
        // the notice checked below.
        EXPECT_TRUE(Has(page, ">" + std::to_string(PageListRows) + " item(s)<")) << c.url;
        EXPECT_EQ(Count(page, "class=\"result\""), PageListRows) << c.url;
        EXPECT_TRUE(Has(page, "Only the first " + std::to_string(PageListRows) + " of " +
                                  std::to_string(c.found) + " items are shown."))
            << c.url;
    }
    // The longest overdue first: the toys due a week ago lead the overdue list.
    const std::string page = Show("summary?list=Overdue");
    // This has to hold first: find gives npos for a missing text, which is larger than any
    // position and would let the comparison below pass.
    ASSERT_TRUE(Has(page, ">Toy 1<"));
    EXPECT_LT(page.find(">Toy 6<"), page.find(">Toy 1<"));

    // A list that fits says nothing more.
    ExecSQL("delete from ToyLoan where Oid > ?", {std::int64_t{5020}});
    EXPECT_FALSE(Has(Show("summary?list=OnLoan"), "Only the first"));
}

TEST_F(SummaryPageTest, OnlyARowWithAPictureShowsOne) {
    // The picture folder is a setting of the whole program, so it is put back as soon as the page
    // is made, ahead of the checks, to keep it from reaching other tests.
    const std::filesystem::path saved = Program().folders.dataImages;
    Program().folders.dataImages = folder.Path();
    // Both forms of file name are tried, each built from the toy number before the slash: AB1/1
    // leads to AB1. The temporary stream closes at the end of the statement, so the file is
    // complete before the page is shown. Its content is no real image, as only the name matters
    // here.
    std::ofstream(folder.Path() / "Thumbnail of AB1.png") << "png";
    std::ofstream(folder.Path() / "PY7.jpg") << "jpg";
    AddToy("AB 0001/01", "AB1/1", "Pictured ark", "2012-02-01");
    AddToy("PY 0007/01", "PY7/1", "Photographed puzzle", "2012-02-02");
    AddToy("CD 0002/01", "CD2/1", "Plain car", "2012-02-03");
    AddMember(3, "Ann", "2012-02-04");
    const std::string page = Show("summary?year=2012&month=2");
    Program().folders.dataImages = saved;
    // Four rows are listed but two images expected: the car has no file and the member has no
    // picture, and neither may leave an empty src behind.
    EXPECT_EQ(Count(page, "height=\"32\""), 2) << page;
    EXPECT_TRUE(Has(page, "<img src=\"/pictures/Thumbnail%20of%20AB1.png\" height=\"32\""));
    EXPECT_TRUE(Has(page, "<img src=\"/pictures/PY7.jpg\" height=\"32\""));
    EXPECT_FALSE(Has(page, "src=\"\""));
}

TEST_F(SummaryPageTest, TheCalendarLinksTheActiveDaysWithTheStyleOfItsCells) {
    // Each kind of event marks a day: a toy on the 3rd, a member on the 10th, a past loan on the
    // 14th and its end on the 21st, and a current loan on the 25th. That loan is due in March and
    // adds no link here, which makes five.
    AddToy("AB 0001/01", "AB1/1", "Ark", "2012-02-03");
    AddMember(3, "Ann", "2012-02-10");
    AddHistory("AB 0001/01", 3, "2012-02-14", "2012-02-21 15:00:00");
    AddLoan("AB 0001/01", 3, "2012-02-25", "2012-03-03");
    const std::string page = Show("summary?year=2012&month=2");
    for (int day : {3, 10, 14, 21, 25})
        EXPECT_TRUE(Has(page, "<A HREF=\"calendar?year=2012&amp;month=2&amp;day=" +
                                  std::to_string(day) + "\">" + std::to_string(day) + "</A>"))
            << day;
    EXPECT_EQ(Count(page, "&amp;day="), 5);
    // Every class the calendar uses has its rule in the page's style; nothing is left unfilled.
    for (const char* cell : {"calendarDay", "calendarWeek"}) {
        EXPECT_TRUE(Has(page, std::string("CLASS=\"") + cell + "\"")) << cell;
        EXPECT_TRUE(Has(page, std::string("td.") + cell)) << cell;
    }
    // Only the style rule is looked for, since no cell of February 2012 can be today.
    EXPECT_TRUE(Has(page, "td.calendarToday"));
    for (const char* left : {"$calendarCSS", "$searchWords", "${app", "$css"})
        EXPECT_FALSE(Has(page, left)) << left;
    EXPECT_TRUE(Has(page, "<img src=\"/images/logo.png\""));
}

// Unlike month 13, which leads to the loan list, an impossible day or week is answered with a
// message. By ISO numbering 2011 has 52 weeks, so 53 is the first that does not exist.
TEST_F(SummaryPageTest, ADayThatDoesNotExistIsSaidPlainly) {
    const std::string page = Show("summary?year=2011&month=2&day=30");
    EXPECT_TRUE(Has(page, "There is no day 30 in month 2 of 2011")) << page;
    EXPECT_TRUE(Has(Show("summary?year=2011&week=53"), "There is no week 53 in 2011"));
}

}  // namespace
}  // namespace playdex::testing
