/*
 * Runs a find dialog as a round of page and answer: Page writes the criteria and the rows found so
 * far, and the reply comes back through Submit or Click. Apart from Cancel, a recognised reply
 * leads to FindClicked or RowsChosen, which either set ModalResult to close the dialog or leave
 * FNote and FFocusRows to shape the next Page. Criteria, rows and most texts come from the
 * subclass, while the note, the cut flag and the focus flag are kept here. Rows travel as bare
 * indexes, so an index has meaning only against the shortlist the subclass holds when the reply
 * arrives.
 */
#include "screens/shortlist_dialog.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "base/logging.h"
#include "base/status.h"
#include "base/text.h"
#include "html/html_builders.h"
#include "html/html_text.h"

namespace playdex {

namespace {

// The shortlist scrolls inside its box so that Ok and Cancel stay in sight; a marked row is
// shaded.
constexpr const char* DialogStyle =
    "body { margin: 8px 12px; }\r\n"
    "form.criteria { display: flex; align-items: flex-end; gap: 1.5em; }\r\n"
    "table.criteria th { text-align: left; font-weight: normal; padding-right: 1em; "
    "white-space: nowrap; }\r\n"
    "input.upper { text-transform: uppercase; }\r\n"
    "p.help { margin: 1em 0 0.3em 0; }\r\n"
    "div.shortlist { max-height: 20em; overflow-y: auto; border: 1px solid #999999; }\r\n"
    "div.shortlist table { border-collapse: collapse; width: 100%; }\r\n"
    "div.shortlist th { position: sticky; top: 0; background-color: #e6e6e6; text-align: left; "
    "font-weight: normal; }\r\n"
    "div.shortlist th, div.shortlist td { padding: 2px 8px; white-space: nowrap; }\r\n"
    "div.shortlist label { display: block; }\r\n"
    "div.shortlist tr:has(input:checked) td { background-color: #cce0ff; }\r\n"
    "p.note { color: #990000; }\r\n"
    "p.buttons { text-align: right; }\r\n";

// A row index as sent back by the page: digits only, within reach of an int.
bool ParseRow(std::string_view text, int& row) {
    // Nine digits give at most 999999999, which fits a 32-bit int; a tenth could pass 2147483647.
    // Empty text is refused here because all_of below is true for an empty range.
    if (text.empty() || text.size() > 9) return false;
    // from_chars would take "-3" as -3 and stop at the x of "3x" with 3, so each character is
    // checked before it is called.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return std::from_chars(text.data(), text.data() + text.size(), row).ec == std::errc();
}

}  // namespace

TShortlistDialog::TShortlistDialog(TApp& app, bool multiSelect)
    : FApp(app), FMultiSelect(multiSelect) {}

// Writes text only on success, so a refused field leaves the caller's earlier value as it was.
// With maxLength 10, a size of 10 passes and 11 is refused.
bool TShortlistDialog::TypedText(const TFormFields& fields, const TCriterion& criterion,
                                 std::string& text) {
    const std::string typed = fields.Value(criterion.id);
    if (typed.size() > criterion.maxLength) {
        FNote = "Please type at most " + std::to_string(criterion.maxLength) + " characters in " +
                criterion.label + ".";
        return false;
    }
    text = typed;
    return true;
}

void TShortlistDialog::FindClicked() {
    // Cleared before the search, so that a failure or an empty result puts the focus back on the
    // first criterion; only a result of two or more rows sets it again.
    FFocusRows = false;
    try {
        Search();
    } catch (const std::exception& e) {
        // A failed search leaves the dialog open with a note, and the return keeps RowCount from
        // being taken for the result of this search.
        Logger().error(e);
        FNote = "The search could not be made; the log says why.";
        return;
    }
    if (RowCount() == 0) {
        FApp.ShowMessage(TMessageKind::Information, NoneFoundText());
    } else if (RowCount() == 1) {
        RowsChosen({0});
    } else {
        FFocusRows = true;
    }
}

// Keeps the order given and drops indexes out of range and repeats. With 3 rows, {5, 2, 2, 0}
// becomes {2, 0} in a multi-select dialog and {2} in a single one, where the loop stops at the
// first valid row rather than the first row sent.
void TShortlistDialog::RowsChosen(const std::vector<int>& rows) {
    std::vector<int> chosen;
    for (int row : rows) {
        if (row < 0 || row >= RowCount()) continue;
        if (std::find(chosen.begin(), chosen.end(), row) != chosen.end()) continue;
        chosen.push_back(row);
        if (!FMultiSelect) break;
    }
    if (chosen.empty()) {
        FNote = ChooseFirstText();
        return;
    }
    // Choose comes before ModalResult: if it throws, the result is not set to Ok.
    Choose(chosen);
    ModalResult = TModalResult::Ok;
}

void TShortlistDialog::Click(const std::string& href) {
    FNote.clear();
    int row = 0;
    // The text after the prefix must be a whole row number: "choose?row=3" chooses row 3, while
    // another link or "choose?row=" does nothing beyond clearing the note. The range is left to
    // RowsChosen.
    if (StartsWith(href, ChooseLink) &&
        ParseRow(std::string_view(href).substr(std::string_view(ChooseLink).size()), row))
        RowsChosen({row});
}

// The note belongs to one reply, so it is cleared first and whatever this reply sets is what the
// next Page shows. FCut is not touched here: it describes the shortlist and stays until the
// subclass calls SetCut.
void TShortlistDialog::Submit(const std::string& button, const TFormFields& fields) {
    FNote.clear();
    if (button == CancelButton) {
        Cancelled();
        ModalResult = TModalResult::Cancel;
    } else if (button == FindButton) {
        // When the criteria are refused, no search runs and the focus flag keeps its value from
        // the last Find.
        if (TakeCriteria(fields)) FindClicked();
    } else if (button == OkButton) {
        std::vector<int> rows;
        // The page sends one "row" field for each marked row, so none, one or several may come.
        // Values that are no row number are skipped, and an empty list still goes to RowsChosen,
        // which then sets the note.
        for (const auto& [name, value] : fields.Pairs()) {
            int row = 0;
            if (SameText(name, "row") && ParseRow(value, row)) rows.push_back(row);
        }
        RowsChosen(rows);
    }
}

std::string TShortlistDialog::Page() {
    THTMLDocument page;
    page.StartDoc();
    page.AddHeadStyle(HTMLEscape(Title()), DialogStyle);
    page.StartBody();

    page.Append("<form action=\"post\" class=\"criteria\"><table class=\"criteria\">");
    bool first = true;
    for (const auto& criterion : Criteria()) {
        const std::string id = HTMLEscape(criterion.id);
        // The visible width is one more than the text allowed, up to 41: a maxLength of 10 gives
        // 11, and 60 gives 41. The added one also keeps size above zero, as HTML requires, when
        // maxLength is 0.
        const std::size_t size = std::min<std::size_t>(criterion.maxLength, 40) + 1;
        page.Append("<tr><th><label for=\"" + id + "\">" + HTMLEscape(criterion.label) +
                    "</label></th><td><input type=\"text\" id=\"" + id + "\" name=\"" + id +
                    "\" value=\"" + HTMLEscape(criterion.value) + "\" maxlength=\"" +
                    std::to_string(criterion.maxLength) + "\" size=\"" + std::to_string(size) +
                    "\" autocomplete=\"off\"");
        // The style changes only how the letters look; the browser still sends them as typed.
        if (criterion.upperCase) page.Append(" class=\"upper\"");
        if (!criterion.placeholder.empty())
            page.Append(" placeholder=\"" + HTMLEscape(criterion.placeholder) + "\"");
        // This and the first row's link below test FFocusRows in opposite ways, so that at most
        // one element of the page asks for the focus.
        if (first && !FFocusRows) page.Append(" autofocus");
        page.Append(" /></td></tr>");
        first = false;
    }
    page.Append("</table><p>");
    page.AddButton(FindButton);
    page.Append("</p></form>");

    page.Append("<p class=\"help\" id=\"help\">" + HTMLEscape(HelpText()) + "</p>");

    page.Append("<form action=\"post\" class=\"shortlist\"><div class=\"shortlist\"><table>");
    page.Append("<thead><tr><th>Number</th>");
    for (const auto& heading : Headings()) page.Append("<th>" + HTMLEscape(heading) + "</th>");
    page.Append("</tr></thead><tbody>");
    const std::string marker = FMultiSelect ? "checkbox" : "radio";
    // No row is written as checked, so marks made before a Find or a refused Ok are not carried
    // into the new page. The shared name "row" is what makes radio buttons exclude one another.
    for (int row = 0; row < RowCount(); ++row) {
        const std::string index = std::to_string(row);
        const std::string id = "row-" + index;
        const std::string caption = HTMLEscape(RowCaption(row));
        page.Append("<tr><td><input type=\"" + marker + "\" name=\"row\" value=\"" + index +
                    "\" id=\"" + id + "\" aria-label=\"" + caption + "\" /> <a href=\"" +
                    ChooseLink + index + "\"" + (row == 0 && FFocusRows ? " autofocus" : "") + ">" +
                    caption + "</a></td>");
        // Each cell is a label for the row's marker, so a click on its text marks the row without
        // choosing it.
        for (const auto& cell : RowCells(row))
            page.Append("<td><label for=\"" + id + "\">" + HTMLEscape(cell) + "</label></td>");
        page.Append("</tr>");
    }
    page.Append("</tbody></table></div>");
    if (FCut) page.Append("<p class=\"note\" id=\"cut\">" + HTMLEscape(CutText()) + "</p>");
    if (!FNote.empty()) page.Append("<p class=\"note\" id=\"note\">" + HTMLEscape(FNote) + "</p>");
    page.Append("<p class=\"buttons\">");
    // Written by hand because it may need the disabled attribute. A browser does not submit a form
    // by Enter while its default button is disabled.
    page.Append(std::string("<input type=\"submit\" name=\"button\" value=\"") + OkButton + "\"" +
                (OkEnabled() ? "" : " disabled") + " /> ");
    page.AddButton(CancelButton);
    page.Append("</p></form>");
    page.EndBody();
    page.EndDoc();
    return page.GetText();
}

}  // namespace playdex
