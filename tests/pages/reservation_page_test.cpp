// The reservation pages: the list in three orders with its form, adding with every check the
// form makes, cancelling with its undo, the expired mark, and clearing expired reservations.
#include "pages/reservation_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/resources.h"
#include "domain/circulation.h"
#include "domain/domain_test_support.h"
#include "domain/reservation.h"
#include "domain/toy.h"
#include "domain/toy_changes.h"
#include "pages/pages_test_support.h"

namespace playdex::testing {
namespace {

// Today moved by some days, in the form the pages show, so that the expected text does not depend
// on when the test runs.
std::string Day(int offset) {
    return ShortDate(IncDay(Today(), offset));
}

class ReservationPageTest : public PagesTest {
  protected:
    // The third toy is written off and member 7 has left, so that the refusals and the expired
    // marks have something to meet. Members 5 and 6 keep the default leaving date of 1899-12-30,
    // which counts as not having left.
    void SetUp() override {
        PagesTest::SetUp();
        AddToy("AB 0001/01", "AB1/1", "Ark");
        AddToy("AB 0002/01", "AB2/1", "Bus");
        AddToy("CD 0003/01", "CD3/1", "Crane", "2001-01-01", true);
        AddMember(5, "Ann");
        AddMember(6, "Bob");
        AddMember(7, "Cat", "2001-01-01", "Base", "2012-05-05");
    }

    // The values go into the address just as given, without encoding. The answer is the list when
    // the reservation was saved and the "Add Reservation" page with its reasons when it was not,
    // which is how the tests tell the two apart.
    std::string Reserve(const std::string& toy, const std::string& member, const std::string& from,
                        const std::string& to) {
        return Show("reservationAdd?stockItem=" + toy + "&memberNumber=" + member +
                    "&reserveFrom=" + from + "&reserveTo=" + to + "&create=Reserve");
    }
    std::int64_t Reservations() { return CountOf("SELECT count(*) FROM Reservation"); }
    // This reads the table itself, so it takes the stored number and an ISO date, such as "AB
    // 0001/01" and "2012-03-01", not the forms typed on the page.
    std::string OidOf(const std::string& storedToy, const std::string& from) {
        return QueryLibrary().getStringWithParameters(
            "SELECT Oid FROM Reservation WHERE stockItem = ? AND reservedFrom = ?",
            {storedToy, from});
    }
    // Whether the texts stand in the page in this order.
    static bool InOrder(const std::string& page, const std::vector<std::string>& texts) {
        std::size_t at = 0;
        for (const auto& text : texts) {
            // Each search starts where the last text was found, so a text that stands only earlier
            // in the page fails. The texts given should differ, as a repeated one would be found
            // at the same place again.
            at = page.find(text, at);
            if (at == std::string::npos) return false;
        }
        return true;
    }
};

TEST_F(ReservationPageTest, TheListWithoutParametersOffersFourWeeksFromToday) {
    const std::string page = Show("reservation");
    EXPECT_TRUE(Has(page, "<title>Reservations</title>")) << page;
    EXPECT_TRUE(Has(page, "<h1>Reservations</h1>"));
    EXPECT_TRUE(Has(page, "name=\"reserveFrom\" size=\"10\" maxlength=\"10\" value=\"" + Day(0)));
    EXPECT_TRUE(Has(page, "name=\"reserveTo\" size=\"10\" maxlength=\"10\" value=\"" + Day(28)));
    EXPECT_TRUE(Has(page, "<form method=\"post\" action=\"reservationAdd\">"));
    // Member 7 is in the database but must not be in the choice.
    EXPECT_TRUE(Has(page,
                    "<SELECT NAME=\"memberNumber\"><OPTION>5</OPTION><OPTION>6</OPTION>"
                    "</SELECT>"))
        << "the current members to choose from, not one who has left";
    EXPECT_FALSE(Has(page, "Reservation cancelled"));
    // A link from book out names the toy; its oid is no parameter of the list and is ignored.
    EXPECT_TRUE(Has(Show("reservation?stockItem=AB1/1&oid=31"), "value=\"AB1/1\""));
}

TEST_F(ReservationPageTest, TheListIsSortedByDateMemberOrToy) {
    // The three are chosen so that each order differs. By date they run 1, 2, 10 March; by member
    // the two of member 5 come first, 1 and 10 March; by toy the two of AB1 come first, 2 and 10
    // March.
    Reserve("AB2", "5", "01/03/2012", "05/03/2012");
    Reserve("AB1", "6", "02/03/2012", "04/03/2012");
    Reserve("AB1", "5", "10/03/2012", "12/03/2012");
    const std::string byDate = "<td>01/03/2012</td>", second = "<td>02/03/2012</td>",
                      third = "<td>10/03/2012</td>";
    // An order that is not known falls back to the order by date, the same as none.
    for (const char* url : {"reservation", "reservation?sort=date", "reservation?sort=x"})
        EXPECT_TRUE(InOrder(Show(url), {byDate, second, third})) << url;
    EXPECT_TRUE(InOrder(Show("reservation?sort=member"), {byDate, third, second}));
    EXPECT_TRUE(InOrder(Show("reservation?sort=toy"), {second, third, byDate}));

    const std::string page = Show("reservation");
    // The length is the difference of the two dates, not the number of days covered: 1 to 5 March
    // gives 4.
    EXPECT_TRUE(Has(page,
                    "<td>01/03/2012</td>\n<td>(4 days)</td>\n<td>05/03/2012</td>\n"
                    "<td>5</td>\n<td>Ann</td>\n<td>AB2/1</td>\n<td>Bus</td>"))
        << page;
    // The oid picks the reservation to cancel. The other values travel along so that the page
    // after cancelling can fill the form again for an undo.
    EXPECT_TRUE(Has(page, "<a href=\"cancelReservation?oid=" + OidOf("AB 0002/01", "2012-03-01") +
                              "&memberNumber=5&stockItem=AB2/1&reserveFrom=01/03/2012"
                              "&reserveTo=05/03/2012\">"));
}

TEST_F(ReservationPageTest, TheListReadsToysAndMembersThroughTheirIndexes) {
    for (const char* name :
         {"SQL_RESERVATIONS", "SQL_RESERVATIONSSORTM", "SQL_RESERVATIONSSORTT"}) {
        const auto sql = FindResource(name);
        ASSERT_TRUE(sql.has_value()) << name;
        // SQLite describes how it would run the statement, one step to a row in the "detail"
        // column, without needing any reservations in the tables.
        TQueryPtr plan = RunQuery("EXPLAIN QUERY PLAN " + std::string(*sql));
        std::string steps;
        for (plan->First(); !plan->Eof(); plan->Next())
            steps += plan->FieldByName("detail").AsString() + "\n";
        // These words are SQLite's own description of a step, so another version of the library
        // may word them differently and fail this test with the queries unchanged.
        EXPECT_NE(steps.find("Toys USING INDEX Toys_ToyNumIndex"), std::string::npos) << steps;
        EXPECT_NE(steps.find("Members USING INDEX Members_MemNumIndex"), std::string::npos)
            << steps;
        // A scan would read the whole table to find a toy or member, where the index leads
        // straight to it.
        EXPECT_EQ(steps.find("SCAN Toys"), std::string::npos) << steps;
        EXPECT_EQ(steps.find("SCAN Members"), std::string::npos) << steps;
    }
}

TEST_F(ReservationPageTest, EachRefusalOfTheFormSaysWhyAndSavesNothing) {
    struct Case {
        std::string toy, member, from, to;
        std::vector<std::string> errors;
        // Texts that must be absent, so that one mistake does not bring a second, misleading
        // message.
        std::vector<std::string> notShown;
    };
    // A missing start date is reported as too far in the past and not also as invalid. A member
    // who has left is told apart from one who never existed. Toy numbers are repeated as typed,
    // "cd3" in small letters, and markup in them is escaped.
    const std::vector<Case> cases = {
        {"AB1", "5", "", "10/03/2012", {"Date is too far in the past"}, {"is not valid"}},
        {"AB1", "5", "01/03/1980", "10/03/2012", {"Date is too far in the past"}, {}},
        {"AB1", "5", "10/03/2012", "05/03/2012", {"From date must be less than To date"}, {}},
        {"AB1", "7", "01/03/2012", "10/03/2012", {"Member 7 has left"}, {"There is no member"}},
        {"AB1", "99", "01/03/2012", "10/03/2012", {"There is no member 99"}, {}},
        {"ZZ9", "5", "01/03/2012", "10/03/2012", {"No Toy has number ZZ9"}, {}},
        {"cd3", "5", "01/03/2012", "10/03/2012", {"Toy cd3 is written off"}, {}},
        {"<b>x</b>",
         "5",
         "01/03/2012",
         "10/03/2012",
         {"No Toy has number &lt;b&gt;x&lt;/b&gt;"},
         {"<b>x</b>"}},
    };
    for (const Case& c : cases) {
        const std::string page = Reserve(c.toy, c.member, c.from, c.to);
        EXPECT_TRUE(Has(page, "<h1>Add Reservation</h1>")) << c.toy << c.member << page;
        for (const auto& error : c.errors)
            EXPECT_TRUE(Has(page, "<li>" + error + "</li>")) << error << "\n" << page;
        for (const auto& text : c.notShown) EXPECT_FALSE(Has(page, text)) << text;
        EXPECT_TRUE(Has(page, "<a href=\"reservation\">List reservations</a>"));
    }
    // Neither date given: said once.
    const std::string page = Reserve("AB1", "5", "", "");
    // The first and the last place found are the same, so the message does not stand there twice,
    // though both dates are missing.
    EXPECT_EQ(page.find("Date is too far in the past"), page.rfind("Date is too far in the past"));
    // Counted once at the end, so none of the refusals above saved anything.
    EXPECT_EQ(Reservations(), 0);
}

TEST_F(ReservationPageTest, AnOverlapIsRefusedWithBothEndsIncluded) {
    const std::string first = Reserve("AB1", "5", "01/03/2012", "10/03/2012");
    EXPECT_TRUE(Has(first, "<h1>Reservations</h1>")) << first;
    EXPECT_EQ(Reservations(), 1);
    // Against 1 to 10 March, the first period shares only the 10th, the second only the 1st, the
    // third lies inside and the last surrounds it. The toy is typed in small letters and must
    // still be recognised as the same one.
    for (const auto& [from, to] :
         std::vector<std::pair<std::string, std::string>>{{"10/03/2012", "20/03/2012"},
                                                          {"20/02/2012", "01/03/2012"},
                                                          {"03/03/2012", "04/03/2012"},
                                                          {"20/02/2012", "20/03/2012"}}) {
        // The same member's own reservation counts too.
        EXPECT_TRUE(Has(Reserve("ab1", "5", from, to),
                        "This Toy already has a reservation for an overlapping period"))
            << from << " " << to;
    }
    EXPECT_EQ(Reservations(), 1);
    // 11 March is the first free day after a reservation that ends on the 10th.
    EXPECT_TRUE(Has(Reserve("AB1/1", "6", "11/03/2012", "20/03/2012"), "<h1>Reservations</h1>"));
    // These days are taken for AB1 but not for another toy.
    EXPECT_TRUE(Has(Reserve("AB2", "6", "05/03/2012", "06/03/2012"), "<h1>Reservations</h1>"));
    EXPECT_EQ(Reservations(), 3);
    // What was typed as AB1/1 and 11/03/2012 is stored as the full number and as ISO dates.
    EXPECT_EQ(CountOf("SELECT count(*) FROM Reservation WHERE stockItem = 'AB 0001/01' AND "
                      "memberNumber = 6 AND reservedFrom = '2012-03-11' AND "
                      "reservedTo = '2012-03-20'"),
              1);
}

TEST_F(ReservationPageTest, CancelThenReserveRestoresTheSameReservationUnderANewOid) {
    Reserve("AB1", "6", "01/03/2012", "10/03/2012");
    const std::string oid = OidOf("AB 0001/01", "2012-03-01");
    ASSERT_FALSE(oid.empty());
    // The unknown parameter at the end must not stop the cancelling.
    const std::string page = Show("cancelReservation?oid=" + oid +
                                  "&memberNumber=6&stockItem=AB1/1&reserveFrom=01/03/2012"
                                  "&reserveTo=10/03/2012&extra=1");
    EXPECT_EQ(Reservations(), 0);
    EXPECT_TRUE(Has(page, "Reservation cancelled")) << page;
    EXPECT_TRUE(Has(page, "Click reserve to undo"));
    // The row is gone by now, and the form stands filled with the values the link carried, with
    // member 6 selected.
    EXPECT_TRUE(Has(page, "name=\"stockItem\" size=\"10\" maxlength=\"10\" value=\"AB1/1\""));
    EXPECT_TRUE(Has(page, "<OPTION SELECTED=\"\">6</OPTION>")) << page;
    EXPECT_TRUE(Has(page, "value=\"01/03/2012\""));
    EXPECT_TRUE(Has(page, "value=\"10/03/2012\""));

    // The undo is an ordinary reservation made from those values, which is why it gets an oid of
    // its own.
    Reserve("AB1/1", "6", "01/03/2012", "10/03/2012");
    const std::string again = OidOf("AB 0001/01", "2012-03-01");
    EXPECT_FALSE(again.empty());
    // The new oid has to differ, or following the old cancel link once more would remove the
    // restored reservation. The last check of this test makes sure that it does not.
    EXPECT_NE(again, oid);
    EXPECT_EQ(CountOf("SELECT count(*) FROM Reservation WHERE memberNumber = 6 AND "
                      "reservedTo = '2012-03-10'"),
              1);
    // The old link again: nothing left to cancel, the framework's error page.
    EXPECT_TRUE(Has(Show("cancelReservation?oid=" + oid), "Error while dispatching url"));
    EXPECT_EQ(Reservations(), 1);
}

TEST_F(ReservationPageTest, ALinkWithoutAReadableOidCancelsNothing) {
    Reserve("AB1", "6", "01/03/2012", "10/03/2012");
    // With an oid of 0 in the table, a text that was quietly read as 0, such as "abc" or an empty
    // one, would hit this row and show up in the count.
    ExecSQL("UPDATE Reservation SET Oid = 0");
    // The addresses cover a missing, empty, zero, non-numeric and negative oid, a condition added
    // after a number, and a number too large for 64 bits.
    for (const char* url :
         {"cancelReservation", "cancelReservation?oid=", "cancelReservation?oid=0",
          "cancelReservation?oid=abc", "cancelReservation?oid=1%20OR%201=1",
          "cancelReservation?oid=-3", "cancelReservation?oid=99999999999999999999"}) {
        const std::string page = Show(url);
        EXPECT_TRUE(Has(page, "Error while dispatching url")) << url;
        EXPECT_TRUE(Has(page, "No reservation was cancelled")) << url << page;
        EXPECT_EQ(Reservations(), 1) << url;
    }
}

TEST_F(ReservationPageTest, ExpiredReservationsAreMarked) {
    const std::string warning = "warning.tiny.png\" alt=\"Expired\"";
    // The rows are written directly, because the form would refuse the member who has left, the
    // unknown toy and the one written off. Their start dates rise with their oids, so the list by
    // date shows them in the order 1 to 5.
    ExecSQL(
        "INSERT INTO Reservation (Oid, stockItem, memberNumber, reservedFrom, reservedTo) "
        "VALUES (1, 'AB 0001/01', 5, ?, ?), (2, 'AB 0002/01', 5, ?, ?), "
        "(3, 'AB 0002/01', 7, ?, ?), (4, 'ZZ 0009/01', 5, ?, ?), (5, 'CD 0003/01', 6, ?, ?)",
        {TSqlValue::Date(IncDay(Today(), -5)), TSqlValue::Date(IncDay(Today(), -1)),
         TSqlValue::Date(Today()), TSqlValue::Date(Today()), TSqlValue::Date(IncDay(Today(), 1)),
         TSqlValue::Date(IncDay(Today(), 3)), TSqlValue::Date(IncDay(Today(), 4)),
         TSqlValue::Date(IncDay(Today(), 5)), TSqlValue::Date(IncDay(Today(), 6)),
         TSqlValue::Date(IncDay(Today(), 7))});
    const std::string page = Show("reservation");
    // One row per reservation, by start date: ended yesterday, current, member left, no such
    // toy (its stored number shown), written off.
    std::vector<bool> marks;
    // Each row holds one cancel link, so the search steps from link to link, and the text from
    // there to the end of the row is searched for the warning. Starting one character further on
    // finds the next link.
    for (std::size_t at = page.find("cancelReservation?oid="); at != std::string::npos;
         at = page.find("cancelReservation?oid=", at + 1)) {
        const std::size_t rowEnd = page.find("</tr>", at);
        marks.push_back(page.substr(at, rowEnd - at).find(warning) != std::string::npos);
    }
    // The second reservation ends today and is not marked: the last day still belongs to it. The
    // last three run into the future and are marked because of their member or toy.
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true, true, true})) << page;
    EXPECT_TRUE(Has(page, "<td>ZZ9/1</td>"));
    // This is the third row, from tomorrow to three days ahead; the other lengths here are four
    // days, none and one.
    EXPECT_TRUE(Has(page, "<td>(2 days)</td>"));
    EXPECT_TRUE(Has(page, "<td>( days)</td>")) << "a one-day reservation has no length shown";
}

TEST_F(ReservationPageTest, ExpiredReservationsAreCancelledOnlyWhenTheVolunteerSaysYes) {
    // The first reservation ended long ago and the second belongs to a member who has left, so
    // both count as expired though the second has days to run. Only the third is still good.
    ExecSQL(
        "INSERT INTO Reservation (Oid, stockItem, memberNumber, reservedFrom, reservedTo) "
        "VALUES (1, 'AB 0001/01', 5, '2012-03-01', '2012-03-05'), "
        "(2, 'AB 0002/01', 7, ?, ?), (3, 'AB 0002/01', 5, ?, ?)",
        {TSqlValue::Date(Today()), TSqlValue::Date(IncDay(Today(), 2)),
         TSqlValue::Date(IncDay(Today(), 3)), TSqlValue::Date(IncDay(Today(), 9))});
    // The window stands in for the volunteer: it keeps the questions it is asked and gives back
    // the answer set here.
    TRecordingApp window;
    window.answer = false;
    // An address cannot answer for the volunteer.
    std::string page = Show("cancelExpiredReservations?confirmed=true");
    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_EQ(window.questions[0], "Do you want to cancel these 2 reservation(s)?");
    // The answer was no, so all three remain, despite "confirmed=true" in the address.
    EXPECT_EQ(Reservations(), 3);
    EXPECT_TRUE(Has(page, "<h1>Reservations</h1>"));

    window.answer = true;
    page = Show("cancelExpiredReservations");
    EXPECT_EQ(window.questions.size(), 2u);
    // The oids left in the table are joined into one text, so "3" proves both which reservation
    // stayed and that it is the only one.
    EXPECT_EQ(SingleString("SELECT group_concat(Oid) FROM Reservation"), "3");
    EXPECT_TRUE(Has(page, "<h1>Reservations</h1>"));
    // Nothing left to cancel: no question.
    Show("cancelExpiredReservations");
    // Still the two questions from before, so the last call asked nothing.
    EXPECT_EQ(window.questions.size(), 2u);
    EXPECT_EQ(Reservations(), 1);
}

TEST_F(ReservationPageTest, AReservationFollowsItsToyToItsNewNumber) {
    Reserve("AB1", "5", "01/03/2030", "10/03/2030");
    TToy toy;
    TToyNumber old, renumbered;
    old.SetUserText("AB1");
    renumbered.SetUserText("EF8/2");
    // The toy is opened under its old number and then renumbered, with the reservation already in
    // place.
    ASSERT_TRUE(toy.Open(old));
    RenumberToy(toy, renumbered, false);

    const std::string list = Show("reservation");
    EXPECT_TRUE(Has(list, "<td>EF8/2</td>\n<td>Ark</td>")) << list;
    // The new reservation shares only 10 March with the old one, which is enough for a refusal
    // once that one is found under the new number.
    EXPECT_TRUE(Has(Reserve("EF8/2", "6", "10/03/2030", "12/03/2030"),
                    "This Toy already has a reservation for an overlapping period"));
    // The check behind the form is also asked directly: 5 to 20 March overlaps 1 to 10 March.
    EXPECT_FALSE(
        FindConflictingReservation(renumbered, 6, EncodeDate(2030, 3, 5), EncodeDate(2030, 3, 20))
            .empty());
    // The old number is free again.
    AddToy("AB 0001/01", "AB1/1", "Another ark");
    // The very same days are accepted for a new toy under the old number, so nothing of the moved
    // reservation was left there.
    EXPECT_TRUE(Has(Reserve("AB1", "6", "01/03/2030", "10/03/2030"), "<h1>Reservations</h1>"));
    // Its cancel link carries the new number as typed; the reservation is found by its oid.
    const std::string oid = OidOf("EF 0008/02", "2030-03-01");
    const std::string cancelled =
        Show("cancelReservation?oid=" + oid + "&stockItem=EF8/2&memberNumber=5");
    EXPECT_TRUE(Has(cancelled, "value=\"EF8/2\"")) << cancelled;
    // The row is counted under the stored form of the new number, so it is really gone and not
    // just missing from the list.
    EXPECT_EQ(CountOf("SELECT count(*) FROM Reservation WHERE stockItem = 'EF 0008/02'"), 0);
}

TEST_F(ReservationPageTest, NamesFromTheDatabaseAreEscaped) {
    // One name would run as a script if written out raw; the member's name below has an ampersand
    // and quotes, which need escaping as well.
    AddToy("XY 0001/01", "XY1/1", "<script>alert(1)</script>");
    AddMember(8, "Tom & \"Jerry\"");
    Reserve("XY1", "8", "01/03/2012", "02/03/2012");
    const std::string page = Show("reservation");
    EXPECT_FALSE(Has(page, "<script>alert")) << page;
    EXPECT_TRUE(Has(page, "&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_TRUE(Has(page, "Tom &amp; &quot;Jerry&quot;"));
    // The quote and bracket would close the value of the input field and start an element of their
    // own. They are sent once percent-encoded and once as they are, and both ways must come out
    // escaped.
    EXPECT_FALSE(Has(Show("reservation?stockItem=%22%3E<b>"), "\"><b>"));
    EXPECT_FALSE(Has(Show("reservation?stockItem=\"><b>"), "\"><b>"));
}

}  // namespace
}  // namespace playdex::testing
