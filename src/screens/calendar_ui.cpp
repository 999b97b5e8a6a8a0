/*
 * Builds a page of up to twelve months with the events of one member, one toy or the visits to
 * branches placed on their days. The shared base makes the form and turns the choices into
 * StartDate, EndDate and Months in CheckInput, while the derived class opens its member or toy, or
 * takes its branch. Execute relies on those fields, so it has to follow a CheckInput that returned
 * true. It passes a TYearToView to the derived FillDiary, which runs registered queries and adds
 * the events, and the page is written only once that has succeeded.
 */
#include "screens/calendar_ui.h"

#include <algorithm>

#include "base/anniversary.h"
#include "base/comma_text.h"
#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "db/statement.h"
#include "domain/branch.h"
#include "domain/branches.h"
#include "domain/member.h"
#include "domain/toy.h"
#include "ui/error_pages.h"
#include "ui/summary_html.h"
#include "ui/typed_values.h"

namespace playdex {

namespace {

// The diary's period as the statements take it: the first day and the day after the last, so
// that a stored time of day on the last day still counts.
std::vector<TSqlValue> Period(const TDiary& diary) {
    // A calendar ending on 31 March passes 1 April as its second value, so a visit stored as 31
    // March 15:30 still lies before it.
    return {TSqlValue::Date(diary.Start()), TSqlValue::Date(IncDay(diary.End()))};
}

// The yearly repeats of a date after its first, up to the diary's end: `text` (n) for the n-th.
template <class Text>
void AddYearly(TDiary& diary, TDateTime date, Text text) {
    // For a date in 2015 and a diary starting in 2023 the loop begins at 2023 and the first text
    // is made for n = 8. The year of the date itself is left out, because callers add that first
    // event themselves.
    const int first = YearOf(date);
    // Repeats before the period are not shown, so counting starts at its first year.
    for (int year = std::max(first + 1, YearOf(diary.Start())); year <= 9999; ++year) {
        const TDateTime repeat = AnniversaryIn(date, year);
        if (repeat > diary.End()) break;
        diary.AddEvent(text(year - first), repeat);
    }
}

// A picture with neither text nor link, used for the key and for visits that have no branch page
// to open.
std::string Image(const char* file) {
    return EventHTML("", "", file);
}

}  // namespace

// ---- the form shared by the three calendars

void TCalenderUI::BuildForm(const std::string& title) {
    // The bare title is kept apart from Input.Title, which later gains the subject. The fields are
    // added here under the names that Recall, Remember and CheckInput look up, so a constructor
    // has to call this before Recall.
    FBaseTitle = title;
    Input.Title = title;
    const TDateTime today = Today();
    std::vector<std::string> months(std::begin(CalendarMonthNames), std::end(CalendarMonthNames));
    // MonthOf counts from 1 and the array from 0, so March, month 3, is the name at index 2.
    Input.Add(MonthField, CommaText(months), CalendarMonthNames[MonthOf(today) - 1]);
    std::vector<std::string> years;
    // Eleven years are offered, this year first, which makes years.front() the default. CheckInput
    // tests the same range, so the two have to change together.
    for (int back = 0; back <= 10; ++back) years.push_back(std::to_string(YearOf(today) - back));
    Input.Add(YearField, CommaText(years), years.front());
    std::vector<std::string> counts;
    for (int count = 1; count <= 12; ++count) counts.push_back(std::to_string(count));
    Input.Add(MonthsField, CommaText(counts), "6");
    Input.Add(OrientationField, "Portrait,Landscape", "Portrait");
}

void TCalenderUI::Remember() {
    for (const char* name : {MonthField, YearField, MonthsField, OrientationField})
        WriteMemory(name, Input.Value(Input.IndexOf(name)));
}

// The default set by BuildForm is what ReadMemory gets as its fallback. The value is put back only
// if the field still offers it, so an outdated entry leaves the default in place.
void TCalenderUI::Recall() {
    for (const char* name : {MonthField, YearField, MonthsField, OrientationField}) {
        const int field = Input.IndexOf(name);
        const std::string value = ReadMemory(name, Input.Value(field));
        // A remembered year that is no longer among the last eleven is dropped.
        const auto offered = Input.ChoiceValues(field);
        if (std::find(offered.begin(), offered.end(), value) != offered.end())
            Input.SetValue(field, value);
    }
}

// Starting from FBaseTitle rather than from the current title keeps a second submission from
// adding its subject after the first one.
void TCalenderUI::SetTitleFor(const std::string& subject) {
    Input.Title = FBaseTitle + " " + subject;
}

// Sets errors on all the bad period fields before returning, so the user sees them together. On
// failure StartDate, EndDate and Portrait keep their old values, but Months has already been
// overwritten.
bool TCalenderUI::CheckInput() {
    Input.Title = FBaseTitle;
    const int monthField = Input.IndexOf(MonthField);
    const int yearField = Input.IndexOf(YearField);
    const int monthsField = Input.IndexOf(MonthsField);
    // A posted value that was not offered already carries its field's error and left the
    // field's old value; the values are checked all the same, so that none is ever used out of
    // range.
    int month = 0;
    // Case is ignored in the comparison. When no name matches, month stays 0, which the test for
    // less than 1 below turns into an error.
    const std::string chosen = LowerCase(Input.Value(monthField));
    for (int i = 0; i < 12; ++i)
        if (chosen == LowerCase(CalendarMonthNames[i])) month = i + 1;
    const int year = ParseInteger(Input.Value(yearField));
    const int thisYear = YearOf(Today());
    Months = ParseInteger(Input.Value(monthsField));
    bool valid = Input.Error(monthField).empty() && Input.Error(yearField).empty() &&
                 Input.Error(monthsField).empty();
    if (month < 1) {
        Input.SetError(monthField, TUserInput::ChoiceError);
        valid = false;
    }
    if (year < thisYear - 10 || year > thisYear) {
        Input.SetError(yearField, TUserInput::ChoiceError);
        valid = false;
    }
    if (Months < 1 || Months > 12) {
        Input.SetError(monthsField, TUserInput::ChoiceError);
        valid = false;
    }
    if (!valid) return false;
    // The period runs to the last day of the chosen month, so MonthLength needs the year as well
    // for February.
    EndDate = EncodeDate(year, month, MonthLength(year, month));
    // The ending month counts as one of the months. March with 6 months gives 3 - 6 + 1 = -2,
    // which becomes 10 in the year before: October to March. One step back of a year is enough,
    // since Months is at most 12 and the lowest result is January - 11 = -10, or February.
    int startMonth = month - Months + 1;
    int startYear = year;
    if (startMonth < 1) {
        startMonth += 12;
        --startYear;
    }
    StartDate = EncodeDate(startYear, startMonth, 1);
    // Anything not starting with "P" is taken as landscape; this field has no error check here.
    Portrait = StartsWith(Input.Value(Input.IndexOf(OrientationField)), "P");
    return true;
}

// The base has no events to offer, so a calendar that does not override this ends in the error
// page.
bool TCalenderUI::FillDiary(TDiary&) {
    return false;
}

// Both the diary and the header are made before Document is touched, so a failure in either gives
// an error page and not half a calendar.
bool TCalenderUI::Execute() {
    TYearToView year(StartDate, EndDate, Months);
    bool filled = false;
    std::string header;
    try {
        filled = FillDiary(year);
        if (filled) header = HeaderHTML();
    } catch (const std::exception& e) {
        Logger().error(e);
        WriteErrorPage(2, ReadError, Document, ExceptionText(e));
        return false;
    }
    // FillDiary can also refuse without throwing, as when its member or toy is not open; there is
    // then no exception text to show.
    if (!filled) {
        WriteErrorPage(2, ReadError, Document);
        return false;
    }
    // The title holds text chosen on the form, such as a branch, so it is escaped once here for
    // both the head and the heading.
    const std::string title = HTMLEscape(Input.Title);
    Document.Clear();
    Document.Append("<html>");
    Document.AddHead(title);
    Document.Append("<BODY>");
    Document.AddHeading(title, 1);
    Document.Append(header);
    Document.Append(year.HTML());
    Document.AddParagraph("Key :-");
    Document.Append("<ul>");
    Document.Append("<li>" + Image("borrowed.png") +
                    " - Borrowed. Click to see the toy or book in");
    Document.Append("<li>" + Image("returned.png") + " - Returned. Click to see the toy");
    Document.Append("<li>" + Image("dueback.png") + " - Due back today.  Click to book in");
    Document.Append("<li>" + Image("visit.png") + " - Visit" +
                    (BranchesInUse() ? " to a branch" : ""));
    Document.Append("</ul>");
    Document.Append("</BODY>");
    Document.Append("</html>");
    StatusText.clear();
    return true;
}

// ---- member

TMemberCalendarUI::TMemberCalendarUI() {
    BuildForm("Calendar for " + Program().vocabulary->Member);
    Input.Add(MemberField(), "", "");
    Recall();
}

std::string TMemberCalendarUI::MemberField() const {
    return Program().vocabulary->Member + " number";
}

// The period is checked first but its result is only kept, so that a bad month and a bad member
// number are reported in the same pass. A good number does not hide a bad period, as valid is what
// is returned at the end.
bool TMemberCalendarUI::CheckInput() {
    bool valid = TCalenderUI::CheckInput();
    const int field = Input.IndexOf(MemberField());
    TMemNumber number;
    number.SetText(Input.Value(field));
    if (!number.Valid() || !Member.OpenByNumber(number)) {
        // Closed so that a member found by an earlier check is not left for HeaderHTML and
        // FillDiary to use.
        Member.Close();
        Input.SetError(field, "No member has this number");
        return false;
    }
    SetTitleFor(number.Text());
    return valid;
}

std::string TMemberCalendarUI::HeaderHTML() {
    return Member.Exists ? MemberSummaryHTML(Member) : std::string();
}

// Puts joining, leaving, children's birthdays, past loans, visits and current loans into the
// diary. It uses the member opened by CheckInput and does not read it again.
bool TMemberCalendarUI::FillDiary(TDiary& diary) {
    const TMember& member = Member;
    if (!member.Exists) return false;
    const int memberNumber = member.Number.Number();
    // A member without a joining day has no anniversaries of one.
    if (!DateOf(member.Joined).IsZero()) {
        diary.AddEvent("Joined " + HTMLEscape(member.Branch), member.Joined);
        AddYearly(diary, member.Joined,
                  [](int years) { return "Joined " + std::to_string(years) + " year(s) ago"; });
    }
    if (member.HasLeft()) diary.AddEvent("Left", member.DateLeft);

    TQueryPtr children = OpenRegisteredQueryWithParameters("#CHILDRENOFMEMBER", {memberNumber});
    for (children->First(); !children->Eof(); children->Next()) {
        const TDateTime born = DateOf(children->FieldByName("DateOfBirth").AsDateTime());
        // A child without a date of birth gets neither a birth nor birthdays.
        if (born.IsZero()) continue;
        const std::string link =
            EventHTML(HTMLEscape(children->FieldByName("Name").AsString()),
                      "child://" + children->FieldByName("Oid").AsString(), "");
        diary.AddEvent(link + " born", born);
        // The lambda holds link by reference, which works because AddYearly calls it before
        // returning and does not store it.
        AddYearly(diary, born, [&link](int) { return link + " birthday"; });
    }

    // The order is number, first day, day after the last; the history and the visits queries share
    // this list.
    std::vector<TSqlValue> values = {memberNumber};
    for (const TSqlValue& value : Period(diary)) values.push_back(value);
    TQueryPtr history = OpenRegisteredQueryWithParameters("#CALENDARMEMBERHISTORY_3", values);
    for (history->First(); !history->Eof(); history->Next()) {
        const std::string toy =
            HTMLEscape(UserFromStoredText(history->FieldByName("ToyNum").AsString()));
        diary.AddEvent(EventHTML(toy, "toy://" + toy, "borrowed.png") + " ",
                       history->FieldByName("Borrowed").AsDateTime());
        diary.AddEvent(EventHTML(toy, "toy://" + toy, "returned.png") + " ",
                       history->FieldByName("Returned").AsDateTime());
    }

    TQueryPtr visits = OpenRegisteredQueryWithParameters("#CALENDARMEMBERVISITS_3", values);
    for (visits->First(); !visits->Eof(); visits->Next()) {
        // An empty branch or "Base" gets the plain picture; another code gets a link to its branch
        // page.
        const std::string branch = Trim(visits->FieldByName("Branch").AsString());
        const std::string event =
            branch.empty() || branch == "Base"
                ? Image("visit.png")
                : EventHTML(HTMLEscape(branch), "branch://" + HTMLEscape(branch), "visit.png");
        diary.AddEvent(event + " ", visits->FieldByName("VisitDate").AsDateTime());
    }

    TQueryPtr loans = OpenRegisteredQueryWithParameters("#CALENDARMEMBERLOANS_1", {memberNumber});
    for (loans->First(); !loans->Eof(); loans->Next()) {
        const std::string toy =
            HTMLEscape(UserFromStoredText(loans->FieldByName("ToyNum").AsString()));
        diary.AddEvent(EventHTML(toy, "loan://" + toy, "borrowed.png") + " ",
                       loans->FieldByName("Borrowed").AsDateTime());
        diary.AddEvent(EventHTML(toy, "loan://" + toy, "dueback.png") + " ",
                       loans->FieldByName("DueBack").AsDateTime());
    }
    return true;
}

// ---- toy

TToyCalendarUI::TToyCalendarUI() {
    BuildForm("Calendar for " + Program().vocabulary->Toy);
    Input.Add(ToyField(), "", "");
    Recall();
}

std::string TToyCalendarUI::ToyField() const {
    return Program().vocabulary->Toy + " number";
}

// Fills in the toy field added by the constructor; the number is still validated by CheckInput
// like a typed one.
bool TToyCalendarUI::InitFor(std::uint8_t, const std::string& data) {
    Input.SetValue(Input.IndexOf(ToyField()), data);
    return true;
}

bool TToyCalendarUI::CheckInput() {
    bool valid = TCalenderUI::CheckInput();
    const int field = Input.IndexOf(ToyField());
    TToyNumber number;
    // The form holds the number as users write it, while FillDiary passes StoredText to its query,
    // so the two forms must not be swapped.
    number.SetUserText(Input.Value(field));
    if (!number.Valid() || !Toy.Open(number)) {
        Toy.Close();
        Input.SetError(field, "No " + Program().vocabulary->Toy + " has this number");
        return false;
    }
    SetTitleFor(number.UserText());
    return valid;
}

std::string TToyCalendarUI::HeaderHTML() {
    return Toy.Exists ? ToySummaryHTML(Toy) : std::string();
}

bool TToyCalendarUI::FillDiary(TDiary& diary) {
    TToy& toy = Toy;
    if (!toy.Exists) return false;
    diary.AddEvent(HTMLEscape(HowAcquiredName(toy.HowAcquired)), toy.DateAcquired);
    if (toy.WrittenOff)
        diary.AddEvent(EventHTML("Written off", "", "toy written off.png"), toy.DateWrittenOff());

    std::vector<TSqlValue> values = {toy.Number.StoredText()};
    for (const TSqlValue& value : Period(diary)) values.push_back(value);
    TQueryPtr history = OpenRegisteredQueryWithParameters("#CALENDARTOYHISTORY_3", values);
    for (history->First(); !history->Eof(); history->Next()) {
        const std::string member = std::to_string(history->FieldByName("MemNum").AsInteger());
        const std::string link = "member://" + member;
        // Times of day are dropped so that day == returned can match in the loop below.
        const TDateTime borrowed = DateOf(history->FieldByName("Borrowed").AsDateTime());
        const TDateTime returned = DateOf(history->FieldByName("Returned").AsDateTime());
        diary.AddEvent(EventHTML("On loan to " + member, link, "borrowed.png"), borrowed);
        // The days after the borrowing, up to the return; only those the calendar shows.
        TDateTime day = std::max(IncDay(borrowed), diary.Start());
        // With a calendar from 1 February, a loan from 28 January to 3 February starts the loop at
        // 1 February: the 1st and 2nd show "On loan to" and the 3rd "Returned by". A return after
        // the calendar's end leaves the loan running to the last day shown.
        const TDateTime last = std::min(returned, diary.End());
        for (; day <= last; day = IncDay(day)) {
            diary.AddEvent(day == returned
                               ? EventHTML("Returned by " + member, link, "returned.png")
                               : EventHTML("On loan to " + member, link, ""),
                           day);
        }
    }
    return true;
}

// ---- branch

TBranchCalendarUI::TBranchCalendarUI() {
    BuildForm("Visit calendar for " + Program().vocabulary->Branch);
    Recall();
}

// The branch list is added here and not in the constructor, as its default comes from the host
// window. The flag stops a repeated Init from adding a second list.
bool TBranchCalendarUI::Init(std::uint8_t) {
    if (!FBranchAdded) {
        FBranchAdded = true;
        Input.AddBranchList(true, Host().CurrentBranch());
    }
    return true;
}

bool TBranchCalendarUI::InitFor(std::uint8_t code, const std::string&) {
    return Init(code);
}

// Needs Init to have run, since that adds the branch field looked up here.
bool TBranchCalendarUI::CheckInput() {
    const bool valid = TCalenderUI::CheckInput();
    const int field = Input.IndexOf(Program().vocabulary->Branch);
    Branch = Input.Value(field);
    if (Branch.empty() || !Input.Error(field).empty()) {
        Input.SetError(field, TUserInput::ChoiceError);
        return false;
    }
    SetTitleFor(Branch == AllBranches ? "all branches" : Branch);
    return valid;
}

bool TBranchCalendarUI::FillDiary(TDiary& diary) {
    // Here the period comes first and the branch last, unlike the member and toy queries. All
    // branches is passed as a null, not as the "ALL*" code.
    std::vector<TSqlValue> values = Period(diary);
    values.push_back(Branch == AllBranches ? TSqlValue::Null() : TSqlValue(Branch));
    TQueryPtr visits = OpenRegisteredQueryWithParameters("#CALENDARBRANCHVISITS_3", values);
    for (visits->First(); !visits->Eof(); visits->Next()) {
        const std::string member = std::to_string(visits->FieldByName("MemNum").AsInteger());
        diary.AddEvent(EventHTML(member, "member://" + member, "") + " ",
                       visits->FieldByName("VisitDate").AsDateTime());
    }
    return true;
}

}  // namespace playdex
