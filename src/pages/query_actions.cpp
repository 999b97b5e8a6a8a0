/*
 * Turns a request into a stored statement and its rows into template values. TQueryAction::execute
 * asks getQueryName for the statement, copies the action's properties into its parameters, and
 * puts a feeder over the result into the context as "results". The getQueryName overrides also set
 * titles, dates or the search pattern, so they must run before the parameters are copied. The
 * feeders then translate the current row into the names the template reads.
 */
#include "pages/query_actions.h"

#include <filesystem>

#include "base/logging.h"
#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "db/property_parameters.h"
#include "db/sql_dialect.h"
#include "domain/member_number.h"
#include "domain/search_text.h"
#include "domain/toy_number.h"
#include "framework/context.h"
#include "framework/url.h"
#include "html/html_text.h"
#include "pages/active_days.h"
#include "pages/calendar.h"
#include "pages/page_dates.h"
#include "ui/summary_html.h"

namespace playdex {

namespace fs = std::filesystem;

// ---- TQueryAction

std::string TQueryAction::execute() {
    std::string name;
    // Each stage has its own try block, so the exception type tells which stage failed, with the
    // original exception nested inside.
    try {
        name = getQueryName();
    } catch (...) {
        throw ECannotDetermineQueryNameException(className(), std::current_exception());
    }
    TQueryPtr query;
    try {
        query = QueryLibrary().getQuery("#" + name);
    } catch (...) {
        throw EGetQueryException(className() + " queryName=\"" + name + "\"",
                                 std::current_exception());
    }
    try {
        CopyPropertiesToParameters(query.get(), this);
        // Set after the properties are copied, so these two values replace any copied under the
        // same names. The HasParam tests let statements without these parameters pass.
        if (query->HasParam("today")) query->SetParam("today", TSqlValue::Date(Today()));
        if (query->HasParam("maxRows"))
            query->SetParam("maxRows", TSqlValue(std::int64_t{PageListRows}));
        FrameworkLogger().debug(query->SQL());
    } catch (...) {
        throw ESetQueryParametersException(className() + " query=\r\n" + query->SQL(),
                                           std::current_exception());
    }
    try {
        TContext& context = requireContext();
        // The iterator takes over the query, so query must not be used from here on; the handler
        // below reports only the name. A name unknown to FeederFor also ends in that handler.
        auto iterator = std::make_unique<TResultSetIterator>(std::move(query));
        context.putObject("results", FeederFor(name, &context, std::move(iterator)));
    } catch (...) {
        throw EQueryFeederException("Cannot get feeder for query \"" + name + "\"",
                                    std::current_exception());
    }
    return ActionStatus::Success;
}

// ---- TSummaryAction

namespace {

// The loan lists show at most PageListRows rows; when there are more, the page says so.
std::string CutNoteFor(const std::string& statement) {
    // Other statements return here without the cost of a count query.
    if (!SameText(statement, "OnLoan") && !SameText(statement, "Overdue")) return {};
    // Counts with the statement named after the list, such as "OverdueCount", which takes today's
    // date as its parameter; "OnLoanCount" takes none.
    const std::int64_t found = QueryLibrary().getIntegerWithParameters(
        "#" + statement + "Count",
        SameText(statement, "Overdue") ? std::vector<TSqlValue>{TSqlValue::Date(Today())}
                                       : std::vector<TSqlValue>{});
    return OnlyTheFirstText(PageListRows, found);
}

// The loan lists of the summary lead to the loan screens, which show every loan with its links
// to book in and re-book.
std::string FullListLink(const std::string& statement) {
    // The word comes from the vocabulary and goes straight into markup, so it is escaped here.
    const std::string toys = HTMLEscape(Program().vocabulary->Toys);
    if (SameText(statement, "OnLoan"))
        return "<a href=\"onloan\">The whole list of " + toys + " on loan</a>";
    if (SameText(statement, "Overdue"))
        return "<a href=\"overdue\">The whole list of overdue " + toys + "</a>";
    return {};
}

// Refuses days the calendar lacks, such as 31 April, with a message that names the day, month and
// year.
TDateTime DateOrRefuse(int year, int month, int day) {
    TDateTime date;
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError("There is no day " + std::to_string(day) + " in month " +
                            std::to_string(month) + " of " + std::to_string(year));
    return date;
}

}  // namespace

// Settles which list is shown, in this order: a loan list asked for by name, a day, a week, a
// month, then the loans. It also fills in the title, the date range and the context values of the
// summary page, so calling it has effects beyond the name it returns.
std::string TSummaryAction::getQueryName() {
    int thisYear = 0, thisMonth = 0, thisDay = 0;
    DecodeDate(Today(), thisYear, thisMonth, thisDay);
    // Overrides any date in the request; with day now above 0, the daily branch below is taken.
    if (SameText(list, "today")) {
        year = thisYear;
        month = thisMonth;
        day = thisDay;
        week = 0;
    }
    // Zero means not given. A request without any date therefore lists the whole current month.
    if (year == 0) year = thisYear;
    if (month == 0) month = thisMonth;
    if (year < 1 || year > 9999) throw EConvertError("There is no year " + std::to_string(year));

    std::string statement;
    if (SameText(list, "OnLoan")) {
        statement = "OnLoan";
        title = "Toys on loan";
    } else if (SameText(list, "Overdue")) {
        statement = "Overdue";
        title = Program().vocabulary->Toys + " overdue";
    } else if (day > 0) {
        statement = "DailyEvents";
        // A single day is a range whose two ends are the same.
        dateFrom = dateTo = DateOrRefuse(year, month, day);
        title = ShortDate(dateFrom);
    } else if (week >= 1 && week <= 53) {
        // A week outside 1 to 53 falls through to the month. Week 53 of a year with 52 weeks gets
        // in here and is refused by MondayOfIsoWeek.
        statement = "DailyEvents";
        dateFrom = MondayOfIsoWeek(year, week);
        // Monday to Sunday.
        dateTo = IncDay(dateFrom, 6);
        title = "Week " + std::to_string(week) + " of " + std::to_string(year);
        int mondayYear = 0, mondayMonth = 0, mondayDay = 0;
        // Week 1 of 2015 starts on 29/12/2014: the years differ, so the calendar shows January
        // 2015 and not December.
        DecodeDate(dateFrom, mondayYear, mondayMonth, mondayDay);
        // Week 1 may begin in December of the year before; its calendar is this year's January.
        month = mondayYear == year ? mondayMonth : 1;
    } else if (month >= 1 && month <= 12) {
        statement = "DailyEvents";
        dateFrom = EncodeDate(year, month, 1);
        // For February 2016 the range runs from the 1st to the 29th.
        dateTo = EncodeDate(year, month, DaysInMonth(year, month));
        title = FormatDateTime("mmmm", dateFrom) + " " + std::to_string(year);
    } else {
        // Reached only with a month outside 1 to 12, since 0 has already become the current month.
        statement = "OnLoan";
        title = "Toys on loan";
    }

    // The calendar of the month listed; the loans are shown beside this month's.
    int calendarMonth = month >= 1 && month <= 12 ? month : thisMonth;
    TCalendarMonth calendar(year, calendarMonth, ActiveDaysOfMonth(year, calendarMonth));
    TContext& context = requireContext();
    context.put("calendar", calendar.html());
    context.put("itemCount", "0");
    context.put("cutNote", CutNoteFor(statement));
    context.put("fullList", FullListLink(statement));
    context.put("calendarCSS", CalendarCSS);
    context.put("templateName", "summary");
    return statement;
}

// ---- TSearchAction

std::string TSearchAction::execute() {
    // Trimmed before the test, so that blanks alone count as an empty search.
    searchWords = Trim(searchWords);
    const std::string refusal = SearchTextRefusal(searchWords);
    if (!searchWords.empty() && refusal.empty()) return TQueryAction::execute();
    // The search box keeps what was typed, to be put right.
    title = searchWords.empty() ? "Type the number or name of a member or toy and press Return"
                                : refusal;
    // An empty list takes the place of the feeder under the same key, so "results" is present
    // although no query ran.
    requireContext().putObject("results", std::make_unique<TNamedStringList>());
    return ActionStatus::Success;
}

// Tries the text as a member number, then as a toy number, and last as words. The order matters:
// text valid as both kinds of number finds the member.
std::string TSearchAction::getQueryName() {
    const TVocabulary& words = *Program().vocabulary;
    const std::string typed = Trim(searchWords);
    std::string statement;
    TMemNumber member;
    member.SetText(typed);
    TToyNumber toy;
    toy.SetUserText(typed);
    if (member.Valid()) {
        title = "Search for " + words.Member + " " + member.Text();
        FSearchPattern = member.Text();
        statement = "searchMember";
    } else if (toy.Valid()) {
        title = "Search for " + words.Toy + " " + toy.UserText();
        // The title shows the toy number as users write it, while the pattern holds the stored
        // form.
        FSearchPattern = toy.StoredText();
        statement = "searchToy";
    } else {
        title = "Search for \"" + typed + "\"";
        // What is typed is matched literally: its own % and _ are no wild cards.
        FSearchPattern = ContainsPattern(typed);
        statement = "searchWords";
    }
    FTemplateName = "Summary";
    return statement;
}

// ---- feeders

namespace {

TStatement& RowsOf(const TViewFeeder& feeder) {
    // A feeder holds a general iterator; the row's statement can be reached only when that is a
    // TDataSetIterator.
    auto* rows = dynamic_cast<TDataSetIterator*>(&feeder.iterator());
    FrameworkAssert(rows != nullptr, "No dataset");
    return rows->dataSet();
}

std::string ToyLink(const std::string& userToyNumber) {
    return makeURL("viewStock", {"stockNumber", userToyNumber});
}

}  // namespace

// Reads the row where the iterator stands and does not move it.
void TSummaryFeeder::feed() {
    TStatement& row = RowsOf(*this);
    TContext& values = *context();
    const std::string id = row.FieldByName("UserToyNum").AsString();
    values.put("id", id);
    values.put("cleverDate", CleverDate(row.FieldByName("DueBack").AsDateTime()));
    values.put("oid", row.FieldByName("Oid").AsString());
    values.put("name", row.FieldByName("Name").AsString());
    values.put("link", ToyLink(id));
    TToyNumber number;
    // The picture is looked up from the stored number, whereas the link uses the user's form.
    number.SetStoredText(row.FieldByName("ToyNum").AsString());
    values.put("img", ToyPictureURL(number));
}

void TSearchFeeder::feed() {
    TStatement& row = RowsOf(*this);
    TContext& values = *context();
    values.put("cleverDate", CleverDate(row.FieldByName("itemDate").AsDateTime()));
    values.put("oid", row.FieldByName("Oid").AsString());
    values.put("name", row.FieldByName("Name").AsString());
    // The first column tells toys, "T", from members, "M", and so decides which number column is
    // read.
    const std::string kind = row.Field(0).AsString();
    std::string picture;
    if (kind == "T") {
        const std::string id = row.FieldByName("UserToyNum").AsString();
        values.put("link", ToyLink(id));
        values.put("id", id);
        TToyNumber number;
        // Here the number is read in the user's form, so it is parsed with SetUserText, unlike in
        // TSummaryFeeder.
        number.SetUserText(id);
        picture = ToyPictureURL(number);
    } else if (kind == "M") {
        const std::string id = row.FieldByName("MemNum").AsString();
        values.put("link", "member://" + id);
        values.put("id", id);
    }
    // Put for every row and empty unless it is a toy, so that a member does not show the picture
    // of the toy before it.
    values.put("img", picture);
}

// Names are compared without regard to case. Every statement name that a getQueryName returns
// needs an entry here, or execute fails after the query has been prepared.
std::unique_ptr<TViewFeeder> FeederFor(const std::string& statement, TContext* context,
                                       std::unique_ptr<TIterator> iterator) {
    for (const char* loans : {"OnLoan", "Overdue"})
        if (SameText(statement, loans))
            return std::make_unique<TSummaryFeeder>(std::move(iterator), context);
    for (const char* found : {"searchWords", "DailyEvents", "searchMember", "searchToy"})
        if (SameText(statement, found))
            return std::make_unique<TSearchFeeder>(std::move(iterator), context);
    throw EFeederNotRegisteredInFactoryException(statement);
}

}  // namespace playdex
