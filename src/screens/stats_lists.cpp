/*
 * Defines four statistics lists as two pairs. In each pair the "most" class sets the columns and
 * writes the rows, and the "least" class derives from it and replaces only the title, the query
 * and, for toys, the row limit. Both queries of a pair must therefore supply the same field names
 * to the shared AddHTMLRow. The cells of a row must also follow the order of the table in
 * ColumnDef.
 */
#include "screens/stats_lists.h"

#include "base/program.h"
#include "base/rounding.h"
#include "db/statement.h"
#include "domain/due_date.h"
#include "html/html_text.h"
#include "ui/summary_html.h"

namespace playdex {

// Both times are cut to their dates first, so the hour of joining does not matter. Zero or
// negative days return early, which also keeps the division from a zero divisor.
std::string MonthlyRateText(std::int64_t loans, TDateTime joined, TDateTime today) {
    const int days = WholeDaysBetween(DateOf(joined), DateOf(today));
    if (days <= 0) return "0.0";
    // loans / (days / 30) in tenths, rounded half away from zero.
    const auto tenths = static_cast<std::int64_t>(
        RoundedQuotient(static_cast<__int128>(loans) * 300, static_cast<__int128>(days)));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

TListStats::TListStats() {
    MaxRows = StatsRows;
    ColumnCount = 5;
}

TListPopularMember::TListPopularMember() {
    Title = "List of the " + std::to_string(StatsRows) + " members who have borrowed the most " +
            Program().vocabulary->Toys;
    Query = "#MOSTACTIVEMEMBERS";
}

void TListPopularMember::ColumnDef(int index, TColumnDef& def) {
    const std::string& toys = Program().vocabulary->Toys;
    ColumnFromTable({{"Number", 85, 0, '#'},
                     {"Member Name", 85, 0, 'S'},
                     {toys + " borrowed", 85, 1, '#'},
                     {"Date joined", 85, 0, 'D'},
                     {toys + " per month", 85, 1, '#'}},
                    index, def);
}

void TListPopularMember::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const std::string number = std::to_string(row.FieldByName("MemNum").AsInteger());
    const std::int64_t loans = row.FieldByName("NumBorrowed").AsInteger();
    const TDateTime joined = row.FieldByName("Joined").AsDateTime();
    table.StartRow();
    // The number opens the member and the count opens the history; the word before "://" tells the
    // screen which of them was clicked.
    table.AddItem(LinkHTML("member://" + number, number));
    table.AddItem(HTMLEscape(row.FieldByName("Name").AsString()));
    table.AddItem(LinkHTML("historymember://" + number, std::to_string(loans)));
    table.AddItem(ShortDate(joined));
    table.AddItem(MonthlyRateText(loans, joined, Day()));
    table.EndRow();
}

// The base constructor has already run, so these assignments replace its title and query, while
// the row limit and the five columns stay.
TListUnpopularMembers::TListUnpopularMembers() {
    Title = "List of the " + std::to_string(StatsRows) + " members who have borrowed the least " +
            Program().vocabulary->Toys;
    Query = "#LEASTACTIVEMEMBERS";
}

TListPopularToys::TListPopularToys() {
    // Replaces the limit of 100 set by TListStats; the title uses the same constant, so the two
    // agree.
    MaxRows = PopularToyRows;
    Title = "List of the " + std::to_string(PopularToyRows) + " most popular " +
            Program().vocabulary->Toys + " in your current stock.";
    Query = "#MOSTPOPULARTOYS";
}

void TListPopularToys::ColumnDef(int index, TColumnDef& def) {
    ColumnFromTable({{"Number", 85, 0, 'T'},
                     {Program().vocabulary->Toy + " Name", 85, 0, 'S'},
                     {"Times borrowed", 85, 1, '#'},
                     {"Date acquired", 85, 0, 'D'},
                     {"", 85, 0, 'S'}},
                    index, def);
}

void TListPopularToys::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const std::string number = row.FieldByName("UserToyNum").AsString();
    const std::string loans = std::to_string(row.FieldByName("NumBorrowed").AsInteger());
    table.StartRow();
    table.AddItem(ToyLinkHTML(number));
    table.AddItem(HTMLEscape(row.FieldByName("Name").AsString()));
    table.AddItem(LinkHTML("historytoy://" + number, loans));
    table.AddItem(ShortDate(row.FieldByName("DateAcquired").AsDateTime()));
    // The cell is opened and closed whether or not there is a picture, so each row keeps five
    // cells under the five headings, the last of which is blank.
    table.StartItem();
    if (row.FieldByName("WrittenOff").AsBoolean())
        table.AddImageSized("toy written off.png", false, 16, 16);
    table.EndItem();
    table.EndRow();
}

TListLeastPopularToys::TListLeastPopularToys() {
    // Needed because the base constructor has just raised the limit to 500.
    MaxRows = StatsRows;
    Title = "List of the " + std::to_string(StatsRows) + " least popular " +
            Program().vocabulary->Toys + " in your current stock.";
    Query = "#LEASTPOPULARTOYS";
}

}  // namespace playdex
