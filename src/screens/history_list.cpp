/*
 * Builds the loan history of a member, a toy or a day. ForMember, ForToy and ForDate each set the
 * query, its parameters, the titles and FMode as one group. ReadRow then uses FMode to pick the
 * toy or the member columns of a record, and both the HTML table and the list control are filled
 * from its result. FMode must therefore always match the query last set.
 */
#include "screens/history_list.h"

#include "base/program.h"
#include "base/text.h"
#include "db/statement.h"
#include "domain/member.h"
#include "domain/toy.h"
#include "domain/toy_number.h"
#include "domain/user_notices.h"
#include "html/html_text.h"
#include "ui/summary_html.h"

namespace playdex {

std::string DaysOverdueHTML(int days) {
    const std::string text = std::to_string(days);
    if (days <= 0) return text;
    const char* colour = days <= 7 ? "Purple" : "Red";
    return std::string("<font color=\"") + colour + "\"><b>" + text + "</b></font>";
}

TListHistory::TListHistory() {
    ZeroItemsOnPage = true;
    ColumnCount = 5;
    // Gives the list a complete query from the start, which stays in force until another history
    // is asked for.
    ForDate(Today());
}

void TListHistory::ForMember(int memberNumber) {
    const TVocabulary& words = *Program().vocabulary;
    const std::string number = std::to_string(memberNumber);
    TMember member;
    if (member.OpenByNumber(memberNumber)) {
        Query = "#HISTORYOFMEMBER";
        // The joining date is the second parameter; it keeps out loans made by an earlier holder
        // of the same number. The other branch has no such date and passes the number alone.
        Parameters = {memberNumber, TSqlValue::Date(member.Joined)};
        Title = "History of " + words.Toys + " Borrowed";
        HeaderHTML = MemberSummaryHTML(member);
    } else {
        Query = "#HISTORYOFMEMBER";
        Parameters = {memberNumber};
        Title = "History for " + words.Member + " " + number;
        // Cleared because the object can be used again, and the summary of the member or toy shown
        // before would otherwise stay above the new list.
        HeaderHTML.clear();
    }
    // The rows of a member's history are toys, so ReadRow has to look for ToyNum and ToyName.
    FMode = ToysMode;
    ZeroItemsText = "Member " + number + " has not borrowed any toys.";
    OIDColumn = 1;
}

void TListHistory::ForToy(const std::string& storedNumber) {
    const TVocabulary& words = *Program().vocabulary;
    const std::string shown = ShownToyNumber(storedNumber);
    TToyNumber number;
    number.SetStoredText(storedNumber);
    TToy toy;
    // Validity is tested first, so Open is not called with a number that could not be read.
    if (number.Valid() && toy.Open(number)) {
        Query = "#HISTORYOFTOY";
        Parameters = {number.StoredText(), TSqlValue::Date(toy.DateAcquired)};
        Title = "History list";
        HeaderHTML = ToySummaryHTML(toy);
    } else {
        Query = "#HISTORYOFTOY";
        // Text that is no valid toy number is passed on as it came, so loans recorded under just
        // that text can still be looked up.
        Parameters = {number.Valid() ? number.StoredText() : storedNumber};
        Title = " List of history for " + words.Toy + " " + shown;
        HeaderHTML.clear();
    }
    FMode = MembersMode;
    ZeroItemsText = "Toy " + shown + " has never been borrowed.";
    OIDColumn = 1;
}

void TListHistory::ForDate(TDateTime date) {
    const TVocabulary& words = *Program().vocabulary;
    // The time of day is dropped, so that any moment of today compares equal to Today() and gets
    // the wording for today.
    const TDateTime day = DateOf(date);
    if (day == Today()) {
        Title = " List of " + words.Toys + " borrowed or returned today";
        ZeroItemsText = "No " + words.Toys + " have been borrowed or returned today.";
    } else {
        Title = " List of " + words.Toys + " borrowed or returned  on " + ShortDate(day);
        ZeroItemsText = "No " + words.Toys + " were borrowed or returned on " + ShortDate(day);
    }
    Query = "#HISTORYOFDAY";
    // The bounds are the day and the day after: for 5 March they are 5 and 6 March, so a loan late
    // in the evening of the 5th still falls before the second bound.
    Parameters = {TSqlValue::Date(day), TSqlValue::Date(IncDay(day))};
    HeaderHTML.clear();
    FMode = ToysMode;
}

bool TListHistory::UserFind(const std::string& text) {
    TMemNumber member;
    member.SetText(Trim(text));
    // The member number is tried first, so text that reads as both a member and a toy number opens
    // the member's history. When neither reads, the current query and titles stay unchanged.
    if (member.Valid()) {
        ForMember(member.Number());
        return true;
    }
    TToyNumber toy;
    toy.SetUserText(Trim(text));
    if (toy.Valid()) {
        ForToy(toy.StoredText());
        return true;
    }
    ShowUserMessage(TMessageKind::Information,
                    "To view history for a toy please type a valid toy number.");
    return false;
}

void TListHistory::ColumnDef(int index, TColumnDef& def) {
    // These five entries must agree with ColumnCount and with the order in which AddHTMLRow and
    // AddListItem fill the cells. The kind of the first column follows FMode, as the number
    // ReadRow puts there does.
    ColumnFromTable({{"Number", 93, 0, FMode == ToysMode ? 'T' : '#'},
                     {"Name", 200, 0, 'S'},
                     {"Borrowed", 75, 0, 'D'},
                     {"Returned", 75, 0, 'D'},
                     {"+/-", 45, 1, '#'}},
                    index, def);
}

TListHistory::TRow TListHistory::ReadRow(const TStatement& row) const {
    TRow result;
    if (FMode == ToysMode) {
        result.number = ShownToyNumber(row.FieldByName("ToyNum").AsString());
        result.name = row.FieldByName("ToyName").AsString();
    } else {
        result.number = std::to_string(row.FieldByName("MemNum").AsInteger());
        result.name = row.FieldByName("MemberName").AsString();
    }
    result.borrowed = row.FieldByName("Borrowed").AsDateTime();
    result.returned = row.FieldByName("Returned").AsDateTime();
    result.daysOverdue = static_cast<int>(row.FieldByName("DaysOverdue").AsInteger());
    return result;
}

void TListHistory::AddHTMLRow(const TStatement& data, THTMLTable& table) {
    const TRow row = ReadRow(data);
    const std::string number = HTMLEscape(row.number);
    table.StartRow();
    // An empty name means the number now belongs to someone or something else, or to nobody. A
    // link would open the wrong record, so the number is shown plain, with an empty cell to keep
    // the later columns in place.
    if (row.name.empty()) {
        table.AddItem(number);
        table.AddItem("");
    } else {
        const char* word = FMode == ToysMode ? "toy://" : "member://";
        table.AddItem(LinkHTML(word + row.number, number));
        table.AddItem(HTMLEscape(row.name));
    }
    table.AddItem(ShortDate(row.borrowed));
    table.AddItem(ShortDate(row.returned));
    table.AddItem(DaysOverdueHTML(row.daysOverdue));
    table.EndRow();
}

void TListHistory::AddListItem(const TStatement& data, TListControl& list) {
    const TRow row = ReadRow(data);
    auto& item = list.AddItem(row.number);
    if (FMode == MembersMode) item.image = "toolbar/members.png";
    // The item's own text is the first column, so the sub-items are the other four, in column
    // order.
    item.subItems = {row.name, ShortDate(row.borrowed), ShortDate(row.returned),
                     std::to_string(row.daysOverdue)};
}

}  // namespace playdex
