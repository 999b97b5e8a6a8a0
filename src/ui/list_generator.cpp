/*
 * Runs a list's query and turns its rows into a whole page, rows in a caller's table, or the items
 * of a list view. The three runs share one path: ForgetCounts, then OpenQuery, then TakeRows,
 * which hands the rows up to MaxRows to an overridable row writer. Each run closes FDataSet before
 * it returns, while Count, Found and FCut stay behind for ItemsText and CutText. An exception from
 * the query or a row writer is logged and comes back as false.
 */
#include "ui/list_generator.h"

#include <algorithm>
#include <exception>

#include "base/logging.h"
#include "base/program.h"
#include "base/status.h"
#include "db/database.h"
#include "html/html_text.h"
#include "ui/error_pages.h"

namespace playdex {

namespace {

constexpr const char* ListError = "There was an error whilst trying to generate your list.";

// Any value other than 1 or 2 falls back to left, so an unexpected alignment never fails.
THAlign TableAlign(int alignment) {
    return alignment == 1 ? THAlign::Right : alignment == 2 ? THAlign::Center : THAlign::Left;
}

}  // namespace

TListGenerator::~TListGenerator() = default;

TApp* TListGenerator::Notifier() const {
    return App ? App : WindowApp();
}

std::string TListGenerator::StatementName() const {
    return StatementForValues(Query, Parameters.size());
}

bool TListGenerator::OpenQuery() {
    // The old data set goes before the check on Query, so a false result leaves none open from an
    // earlier run.
    CloseDataSet();
    if (Query.empty()) return false;
    TBusyCursor busy(Notifier());
    // FDataSet is assigned before Open runs, so it is still set when Open raises; the runs
    // therefore call CloseDataSet on their failure paths too. A MaxRows of 0 or less still asks
    // Open for one row, but TakeRows then hands none over.
    FDataSet = QueryLibrary().getQueryWithParameters(StatementName(), Parameters);
    // Only the rows a list can show are read; the others are counted.
    FDataSet->Open(static_cast<std::size_t>(std::max(MaxRows, 1)), FoundColumn);
    return true;
}

void TListGenerator::AddListColumn(TListControl& list, const std::string& caption, int alignment,
                                   int width) {
    list.AddColumn(caption, alignment, width);
}

void TListGenerator::ColumnDef(int, TColumnDef& def) {
    def = TColumnDef{"X", 85, 0, 'S'};
}

// The fallback names the base's ColumnDef explicitly. A plain virtual call would come back here
// from a subclass whose ColumnDef uses this helper, and recurse without end.
void TListGenerator::ColumnFromTable(const std::vector<TColumnDef>& columns, int index,
                                     TColumnDef& def) {
    if (index >= 0 && static_cast<std::size_t>(index) < columns.size())
        def = columns[static_cast<std::size_t>(index)];
    else
        TListGenerator::ColumnDef(index, def);
}

// Clearing Query makes the next OpenQuery give false, so a list that does not override this shows
// nothing rather than its previous query.
bool TListGenerator::AskUser() {
    Query.clear();
    return false;
}

void TListGenerator::DefaultList() {
    Query.clear();
}

bool TListGenerator::UserFind(const std::string&) {
    return false;
}

bool TListGenerator::UserCombo() {
    return false;
}

void TListGenerator::Find() {
    Query.clear();
}

void TListGenerator::GenerateUserCombo(std::vector<std::string>& items, std::string& text) {
    items.clear();
    text.clear();
}

char TListGenerator::ColumnType(int index) {
    if (index < 0 || index >= ColumnCount) return 'S';
    TColumnDef def;
    ColumnDef(index, def);
    return def.Type;
}

bool TListGenerator::GenerateHTML(THTMLGenerator& page) {
    TApp* app = Notifier();
    TBusyCursor busy(app);
    ForgetCounts();

    const std::string title = HTMLEscape(Title);
    page.StartDoc();
    page.AddHead(title);
    page.StartBody();
    if (!HeaderHTML.empty()) page.Append(HeaderHTML);
    page.AddHeading(title, 1);

    // Rows collect in this separate table, which joins the page only after the run has succeeded;
    // a failure halfway leaves no partial table on the page.
    THTMLTable table;
    try {
        BeforeTable(page);
        table.CellSpacing = 12;
        table.StartTable();
        for (int i = 0; i < ColumnCount; ++i) {
            TColumnDef def;
            ColumnDef(i, def);
            table.AddColumn(HTMLEscape(def.Caption), TableAlign(def.Alignment));
        }
        table.AddHeadings();

        if (app) app->SetStatus("Searching database...");
        if (!OpenQuery()) {
            WriteErrorPage(2, ListError, page);
            return false;
        }
        Found = FDataSet->RowsFound();
        // The progress range is the number of rows that will be written, not found: with MaxRows
        // 5000 and 6000 found it ends at 5000.
        if (app) app->StartProgress(0, static_cast<int>(std::min<std::int64_t>(MaxRows, Found)));
        BeforeRows(*FDataSet);
        const int written = TakeRows([&](const TStatement& row) {
            AddHTMLRow(row, table);
            if (app) app->StepProgressByOne();
        });
        CloseDataSet();
        // Count is set before AfterRows, so a totals row can use it; the data set is already
        // closed by then, so totals must be gathered while the rows are written.
        Count = written;
        AfterRows(table);
    } catch (const std::exception& e) {
        CloseDataSet();
        ForgetCounts();
        Logger().error(e);
        WriteErrorPage(2, ListError, page, ExceptionText(e));
        return false;
    }
    table.EndTable();
    page.AddTable(table);
    if (Truncated()) page.AddParagraph("<b>" + HTMLEscape(CutText()) + "</b>");
    AfterTable(page);
    if (ZeroItemsOnPage && Count == 0) page.AddParagraph(HTMLEscape(ZeroItemsText));
    page.EndBody();
    page.EndDoc();
    return true;
}

void TListGenerator::ForgetCounts() {
    Count = 0;
    Found = 0;
    FCut = false;
}

// Needs an open FDataSet. With MaxRows 5000 and 6000 found, the loop stops at 5000 and FCut
// becomes true; with exactly 5000 found it stays false, as nothing was left over.
int TListGenerator::TakeRows(const std::function<void(const TStatement&)>& take) {
    int taken = 0;
    for (FDataSet->First(); !FDataSet->Eof() && taken < MaxRows; FDataSet->Next(), ++taken)
        take(*FDataSet);
    FCut = FDataSet->RowsFound() > taken;
    return taken;
}

// Rows go straight into the caller's table, so after a failure those written before it are still
// there. BeforeRows and AfterRows are not called on this path.
bool TListGenerator::GenerateHTMLResults(THTMLTable& table) {
    RowLinks.clear();
    ForgetCounts();
    try {
        if (!OpenQuery()) return false;
        Found = FDataSet->RowsFound();
        const int written = TakeRows([&](const TStatement& row) { AddHTMLRow(row, table); });
        CloseDataSet();
        Count = written;
    } catch (const std::exception& e) {
        CloseDataSet();
        ForgetCounts();
        Logger().error(e);
        return false;
    }
    if (Truncated()) {
        table.StartRow();
        // The notice spans the full width of the table; the span is kept at 1 or more even when
        // ColumnCount is 0.
        table.AddItemSpan("<b>" + HTMLEscape(CutText()) + "</b>", 0, std::max(ColumnCount, 1));
        table.EndRow();
    }
    return true;
}

std::string TListGenerator::ItemsText() const {
    return Count == 1 ? "1 item." : std::to_string(Count) + " items.";
}

std::string TListGenerator::CutText() const {
    return Truncated() ? OnlyTheFirstText(MaxRows, Found) : std::string();
}

bool TListGenerator::Generate(TListControl& list) {
    TBusyCursor busy(Notifier());
    list.ClearItems();
    ForgetCounts();
    bool opened = false;
    try {
        opened = OpenQuery();
        if (opened) {
            BeforeOpen();
            Found = FDataSet->RowsFound();
            TakeRows([&](const TStatement& row) { AddListItem(row, list); });
        }
    } catch (const std::exception& e) {
        Logger().error(e);
        opened = false;
        ForgetCounts();
    }
    CloseDataSet();
    Count = list.ItemCount();
    // Runs after a failed or missing query as well, so an override must cope with an empty list
    // and must not expect an open data set.
    AfterList(list);
    return opened;
}

bool TListGenerator::GenerateList(TListDialog& dialog) {
    SetColumns(dialog.List);
    const bool generated = Generate(dialog.List);
    // An uncut list sets an empty message, which also wipes one left by an earlier search in the
    // same dialog.
    dialog.Message = generated ? CutText() : ListError;
    return generated;
}

void TListGenerator::SetColumns(TListControl& list) {
    list.ClearColumns();
    list.ViewStyle = ListStyle;
    for (int i = 0; i < ColumnCount; ++i) {
        TColumnDef def;
        ColumnDef(i, def);
        AddListColumn(list, def.Caption, def.Alignment, def.Width);
    }
}

// With OIDColumn 2 the identifier is subItems[1]. An item with too few sub-items gives an empty
// string instead of reading past the end.
std::string TListGenerator::ItemOID(const TListControl::TItem& item) const {
    if (OIDColumn <= 0) return item.caption;
    const auto sub = static_cast<std::size_t>(OIDColumn - 1);
    return sub < item.subItems.size() ? item.subItems[sub] : std::string();
}

std::string TListGenerator::SelectedOID(const TListControl& list) const {
    const int index = list.SelectedIndex();
    if (index < 0) return {};
    return ItemOID(list.Items[static_cast<std::size_t>(index)]);
}

// Appends without clearing, so a caller that reuses `oids` keeps its earlier entries.
void TListGenerator::ListSelectedOIDs(const TListControl& list,
                                      std::vector<std::string>& oids) const {
    for (int index : list.SelectedIndexes())
        oids.push_back(ItemOID(list.Items[static_cast<std::size_t>(index)]));
}

void TListGenerator::ShowMsgZeroItems() {
    if (Count != 0) return;
    if (TApp* app = Notifier()) app->ShowMessage(TMessageKind::Information, ZeroItemsText);
}

}  // namespace playdex
