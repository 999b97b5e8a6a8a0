/*
 * Lists toys either as a four-column table or as record cards, one card to a row. SetStatus and
 * SetRecordCards only store flags; ShowCategory reads them to build the title, the empty-list
 * text, the column count and the query, so it has to be called after them for a change to take
 * effect. While rows are drawn, BeforeRows caches two settings and AddHTMLRow sends each row to
 * the table or card layout by the card flag.
 */
#include "screens/toy_list.h"

#include "base/html_escape.h"
#include "base/program.h"
#include "db/sql_select.h"
#include "db/statement.h"
#include "domain/branch.h"
#include "domain/branches.h"
#include "domain/categories.h"
#include "domain/currency.h"
#include "domain/toy.h"
#include "domain/toy_number.h"
#include "html/html_text.h"
#include "ui/summary_html.h"

namespace playdex {

namespace {

// The columns of a row of the list, and the more that a record card shows.
constexpr const char* ListColumns = "UserToyNum, Name, WrittenOff, Branch";
// Selected only for record cards. A field that RecordCardHTML reads must be named here or in
// ListColumns, or the row will not have it.
constexpr const char* CardColumns =
    "ToyNum, DateWrittenOff, Manufacturer, AcquiredFrom, Price, DiscountPrice, DateAcquired, "
    "HowAcquired, HireCharge, MaintenanceCost";

std::string AmountOf(const TStatement& row, const char* column) {
    return AmountText(row.FieldByName(column).AsCurrency());
}

}  // namespace

TListToy::TListToy() {
    ZeroItemsOnPage = true;
    // Gives the list a complete title and query from the start, covering every category and
    // branch.
    ShowCategory(std::string(AllMarker), std::string(AllMarker));
}

void TListToy::SetStatus(bool active, bool writtenOff) {
    // Neither flag would list nothing at all; it is taken as both.
    FActive = active || !writtenOff;
    // (true, false) and (false, true) pass through unchanged, while (false, false) sets both. At
    // least one flag is therefore set after this call, and StatusWords relies on that when its
    // last return takes the list to be written-off toys only.
    FWrittenOff = writtenOff || !active;
}

void TListToy::SetRecordCards(bool recordCards) {
    FRecordCards = recordCards;
}

std::string TListToy::StatusWords() const {
    const std::string& toys = Program().vocabulary->Toys;
    if (FActive && FWrittenOff) return "all " + toys;
    if (FActive) return "Active " + toys;
    return "Written Off " + toys;
}

void TListToy::ShowCategory(const std::string& category, const std::string& branch) {
    FCategory = category;
    // An empty branch means every branch. The category gets no such treatment and is used as
    // passed.
    FBranch = branch.empty() ? std::string(AllMarker) : branch;
    // Must match ColumnDef and the cells added per row: one for a card, four for a table row.
    ColumnCount = FRecordCards ? 1 : 4;

    const std::string status = StatusWords();
    Title = "List of " + status;
    ZeroItemsText = "There are no " + status + ".";
    if (FCategory != AllMarker) {
        const std::string caption = CategoryCaption(FCategory);
        Title += " in " + caption;
        ZeroItemsText = "There are no " + status + " in " + caption;
    }
    if (FBranch != AllMarker) Title += " at branch " + FBranch;

    TSQLSelect select;
    select.AddField(ListColumns);
    if (FRecordCards) select.AddField(CardColumns);
    select.AddFrom("Toys");
    // A code of no category keeps its own range: never every toy, only any still numbered in it.
    const TSqlCondition ofCategory = CategoryCondition(FCategory);
    // An empty condition means the category sets no limit, so no WHERE part is added for it.
    if (!ofCategory.Empty()) select.AddWhere(ofCategory.text, ofCategory.values);
    // The coalesce counts a null WrittenOff as not written off; a plain comparison with 0 is not
    // true for null and would drop those toys. When both flags are set, neither status condition
    // is added.
    if (!FWrittenOff) select.AddWhere("coalesce(WrittenOff, 0) = 0");
    if (!FActive) select.AddWhere("WrittenOff = 1");
    if (FBranch != AllMarker) {
        const TBranchCondition ofBranch = BranchCondition(FBranch);
        select.AddWhere(ofBranch.sql, ofBranch.values);
    }
    // Sorts by the stored number, not by the UserToyNum text that is displayed.
    select.AddOrderBy("ToyNum");
    // Text and values are taken from the same select, so that the parameters fit the placeholders;
    // replace one and the other has to follow.
    Query = select.GetSQL();
    Parameters = select.Values();
}

void TListToy::ColumnDef(int index, TColumnDef& def) {
    if (FRecordCards) {
        ColumnFromTable({{"", 600, 0, 'S'}}, index, def);
        return;
    }
    // Without branches the third column keeps its place under an empty heading, because AddListRow
    // still adds an empty cell for it.
    ColumnFromTable({{"Number", 85, 0, 'T'},
                     {"Name", 200, 0, 'S'},
                     {BranchesInUse() ? "Branch" : "", 60, 0, 'S'},
                     {"", 20, 0, 'S'}},
                    index, def);
}

// Both settings are read once per run, so all rows are drawn alike and none has to ask again.
void TListToy::BeforeRows(const TStatement&) {
    FBranchesInUse = BranchesInUse();
    FPicturesShown = PicturesShown();
}

void TListToy::AddHTMLRow(const TStatement& row, THTMLTable& table) {
    if (!FRecordCards) {
        AddListRow(row, table);
        return;
    }
    table.StartRow();
    table.AddItem(RecordCardHTML(row));
    table.EndRow();
}

void TListToy::AddListRow(const TStatement& row, THTMLTable& table) const {
    table.StartRow();
    table.AddItem(ToyLinkHTML(row.FieldByName("UserToyNum").AsString()));
    table.AddItem(HTMLEscape(row.FieldByName("Name").AsString()));
    table.AddItem(FBranchesInUse ? HTMLEscape(row.FieldByName("Branch").AsString()) : "");
    // The cell is opened and closed even without the image, so that each row has its four cells.
    table.StartItem();
    if (row.FieldByName("WrittenOff").AsBoolean())
        table.AddImageSized("toy written off.png", false, 16, 16);
    table.EndItem();
    table.EndRow();
}

// Builds a table of its own and returns it as text, which AddHTMLRow places in a single cell of
// the outer table.
std::string TListToy::RecordCardHTML(const TStatement& row) const {
    THTMLTable card;
    card.Centred = false;
    card.CellSpacing = 4;
    card.StartTable();

    card.StartRow();
    card.AddLabel("Number");
    card.AddItem(ToyLinkHTML(row.FieldByName("UserToyNum").AsString()));
    card.AddLabel(FBranchesInUse ? HTMLEscape(Program().vocabulary->Branch + " ") : "");
    card.AddItem(FBranchesInUse ? HTMLEscape(row.FieldByName("Branch").AsString()) : "");
    // The picture cell runs down the right side of the card. The card has 9 rows, or 10 with the
    // write-off date, so a span of 12 covers them; more than 12 rows would need a larger one. The
    // cell is there even when it stays empty.
    card.StartItemSpan(12, 0);
    if (FPicturesShown) {
        TToyNumber number;
        // The picture is looked up by the stored number, which is why CardColumns includes ToyNum.
        number.SetStoredText(row.FieldByName("ToyNum").AsString());
        if (const std::string picture = ToyPictureURL(number, false); !picture.empty())
            card.Append("<img src=\"" + HTMLEscape(picture) + "\" width=\"128\" border=\"0\" />");
    }
    card.EndItem();
    card.EndRow();

    // These helpers escape the values but not the labels, so a label passed in must already be
    // valid HTML. One label and a value spanning three columns fill the same four columns as the
    // two pairs of pairRow.
    const auto wideRow = [&card](const std::string& label, const std::string& value) {
        card.StartRow();
        card.AddLabel(label);
        card.AddItemSpan(HTMLEscape(value), 0, 3);
        card.EndRow();
    };
    const auto pairRow = [&card](const std::string& label, const std::string& value,
                                 const std::string& label2, const std::string& value2) {
        card.StartRow();
        card.AddLabel(label);
        card.AddItem(HTMLEscape(value));
        card.AddLabel(label2);
        card.AddItem(HTMLEscape(value2));
        card.EndRow();
    };
    const auto emptyRow = [&card] {
        card.StartRow();
        card.AddItemSpan("&nbsp;", 0, 4);
        card.EndRow();
    };

    wideRow("Name", row.FieldByName("Name").AsString());
    emptyRow();
    wideRow("Manufacturer", row.FieldByName("Manufacturer").AsString());
    wideRow("Acquired from", row.FieldByName("AcquiredFrom").AsString());
    emptyRow();
    pairRow("Cost price", AmountOf(row, "Price"), "Discount price", AmountOf(row, "DiscountPrice"));
    pairRow("Date acquired", ShortDateOrEmpty(row.FieldByName("DateAcquired").AsDateTime()),
            "How acquired", HowAcquiredName(row.FieldByName("HowAcquired").AsString()));
    // This row appears only for a written-off toy, so the date is not looked at for an active one.
    if (row.FieldByName("WrittenOff").AsBoolean()) {
        card.StartRow();
        card.AddLabel("<font color=\"darkred\"><b>Date written off</b></font>");
        card.AddItemSpan(
            HTMLEscape(ShortDateOrEmpty(row.FieldByName("DateWrittenOff").AsDateTime())), 0, 3);
        card.EndRow();
    }
    pairRow("Hire Charge", AmountOf(row, "HireCharge"), "Maintenance cost",
            AmountOf(row, "MaintenanceCost"));
    card.EndTable();
    return card.GetText() + "<br/>";
}

}  // namespace playdex
