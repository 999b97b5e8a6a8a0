/*
 * Supplies the toy list and the member list for a name search. For each, UserFind sets the titles,
 * the query and its pattern, and must run before rows are made because AddHTMLRow marks matches
 * with the FSearchText it keeps. AddHTMLRow turns one database row into a table row of two cells
 * and adds the row's link to RowLinks, which lets the caller open a single match directly.
 */
#include "screens/search_lists.h"

#include "base/html_escape.h"
#include "base/program.h"
#include "base/text.h"
#include "db/sql_dialect.h"
#include "domain/member.h"
#include "domain/toy_number.h"
#include "html/html_text.h"
#include "screens/child_lists.h"
#include "ui/summary_html.h"

namespace playdex {

TToySearchList::TToySearchList() {
    ColumnCount = 2;
}

bool TToySearchList::UserFind(const std::string& text) {
    const TVocabulary& words = *Program().vocabulary;
    Title = "List of " + words.Toys + " with a name like \"" + text + "\"";
    ZeroItemsText = "There are no " + words.Toys + " with a name like \"" + text + "\".";
    Query = "#SEARCHTOYNAME";
    Parameters = {ContainsPattern(text)};
    // The pattern above takes the text as given; the copy used for marking matches in the names is
    // trimmed.
    FSearchText = Trim(text);
    return true;
}

void TToySearchList::ColumnDef(int index, TColumnDef& def) {
    // The entries here must agree with ColumnCount, which the constructor sets to 2.
    ColumnFromTable({{Program().vocabulary->Toy, 85, 0, 'T'}, {"Name", 200, 0, 'S'}}, index, def);
}

void TToySearchList::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const std::string shown = ShownToyNumber(row.FieldByName("ToyNum").AsString());
    const std::string link = "toy://" + shown;
    RowLinks.push_back(link);
    const bool writtenOff = row.FieldByName("WrittenOff").AsBoolean();
    // The result is already HTML, so it goes into the cell without HTMLEscape, and the written-off
    // note is added only afterwards so that its tags stay tags.
    std::string name = HighlightHTML(row.FieldByName("Name").AsString(), FSearchText);
    table.StartRow();
    if (PicturesShown()) {
        // The picture rows: the thumbnail, else the written-off sign; the number over the name.
        table.StartItem();
        TToyNumber number;
        // The row holds the stored form of the number, so it is read with SetStoredText and not
        // with SetUserText, which takes what a user types.
        number.SetStoredText(row.FieldByName("ToyNum").AsString());
        if (const std::string picture = ToyPictureURL(number); !picture.empty())
            table.Append("<img src=\"" + HTMLEscape(picture) + "\" width=\"48\" border=\"0\" />");
        else if (writtenOff)
            table.AddImageSized("toy written off.png", false, 48, 48);
        table.EndItem();
        table.AddItem("<big>" + LinkHTML(link, HTMLEscape(shown)) + "</big><br/>" + name);
    } else {
        table.AddItem(LinkHTML(link, HTMLEscape(shown)));
        if (writtenOff) name += " <i>(written off)</i>";
        table.AddItem(name);
    }
    table.EndRow();
}

TMemberSearchList::TMemberSearchList() {
    ColumnCount = 2;
}

bool TMemberSearchList::UserFind(const std::string& text) {
    Title = "List of members with name like \"" + text + "\"";
    ZeroItemsText = "There are no members with a name like \"" + text + "\"";
    Query = "#MEMBERSEARCH";
    Parameters = {ContainsPattern(text)};
    FSearchText = Trim(text);
    return true;
}

void TMemberSearchList::ColumnDef(int index, TColumnDef& def) {
    ColumnFromTable({{Program().vocabulary->Member, 85, 1, '#'}, {"Name", 200, 0, 'S'}}, index,
                    def);
}

void TMemberSearchList::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    const std::string number = row.FieldByName("MemNum").AsString();
    const std::string link = "member://" + number;
    // Added once for each row, whether or not pictures are shown, so RowLinks keeps the order of
    // the rows.
    RowLinks.push_back(link);
    const bool left = !IsCurrentMember(row.FieldByName("DateLeft").AsDateTime());
    std::string name = HighlightHTML(row.FieldByName("Name").AsString(), FSearchText);
    table.StartRow();
    if (PicturesShown()) {
        table.StartItem();
        // With pictures the image alone tells that a member has left; without them the words after
        // the name do.
        table.AddImageSized(left ? "member left.png" : "member.png", false, 48, 48);
        table.EndItem();
        table.AddItem(LinkHTML(link, HTMLEscape(number)) + "<br/>" + name);
    } else {
        table.AddItem(LinkHTML(link, HTMLEscape(number)));
        if (left) name += " <i>(left)</i>";
        table.AddItem(name);
    }
    table.EndRow();
}

}  // namespace playdex
