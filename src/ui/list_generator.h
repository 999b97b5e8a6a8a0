#pragma once
// The base of every list the program shows: the rows of one query, one table row per record,
// under a heading and a row of column captions. A list chooses its query and parameters,
// describes its columns and writes its rows; this base runs the query, stops after MaxRows rows
// (and then says so on the page), reports progress and builds the page. The same lists fill
// the list views of the find dialogs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"
#include "db/query_pool.h"
#include "db/sql_value.h"
#include "html/html_builders.h"
#include "ui/list_control.h"

namespace playdex {

class TApp;

class TListGenerator {
  public:
    // One column of a list. (The schema has a column definition of its own, hence the nesting.)
    struct TColumnDef {
        std::string Caption;  // plain text, escaped when written
        int Width = 85;       // for list views
        int Alignment = 0;    // 0 left, 1 right, 2 centre
        char Type = 'S';      // 'S' text, 'T' toy number, 'D' date, '#' number
    };

    TListGenerator() = default;
    virtual ~TListGenerator();
    TListGenerator(const TListGenerator&) = delete;
    TListGenerator& operator=(const TListGenerator&) = delete;

    // Plain text; escaped when written.
    std::string Title;
    // "#Name" for a named statement or SQL text with "?" markers; empty means nothing to show.
    std::string Query;
    // Bound in order. A named statement given n parameters runs as "#Name_n".
    std::vector<TSqlValue> Parameters;
    // Rows written by the last run; 0 after a run that failed.
    int Count = 0;
    // The address each row of the last run of GenerateHTMLResults links to, for lists that
    // record it (a search with one match opens it from here, not from the page's text).
    std::vector<std::string> RowLinks;
    // Records the last run's query found, shown or not.
    std::int64_t Found = 0;
    // 0: a list item's caption is its record's identifier; n > 0: its sub-item n - 1.
    int OIDColumn = 0;
    // For list views and information boxes; a page with no rows shows its empty table.
    std::string ZeroItemsText = "There are no items.";
    // Whether a page with no rows also says ZeroItemsText under its empty table.
    bool ZeroItemsOnPage = false;
    static constexpr int DefaultMaxRows = 5000;
    int MaxRows = DefaultMaxRows;
    // For a statement that counts its own rows: the column that holds the count. The rows
    // beyond MaxRows are then not read at all.
    std::string FoundColumn;
    int ColumnCount = 1;
    TListStyle ListStyle = TListStyle::Report;
    // Markup written at the top of the page, before the heading.
    std::string HeaderHTML;
    // The window's notifier for status, progress and the busy cursor; WindowApp() when unset.
    TApp* App = nullptr;

    // Opens the query into the data set; false when there is none to run. Engine errors raise.
    virtual bool OpenQuery();
    virtual void AddListItem(const TStatement& row, TListControl& list) {}
    virtual void AddHTMLRow(const TStatement& row, THTMLTable& table) {}
    virtual void BeforeOpen() {}
    virtual void AfterList(TListControl& list) {}
    // With the data set open, before the first row.
    virtual void BeforeRows(const TStatement& data) {}
    virtual void BeforeTable(THTMLGenerator& page) {}
    // After the last row, inside the table (totals).
    virtual void AfterRows(THTMLTable& table) {}
    virtual void AfterTable(THTMLGenerator& page) {}
    virtual void AddListColumn(TListControl& list, const std::string& caption, int alignment,
                               int width);
    virtual void PrintSetup() {}
    // Column `index` of ColumnCount; the base gives "X", 85, left, 'S'.
    virtual void ColumnDef(int index, TColumnDef& def);
    virtual bool AskUser();
    virtual void DefaultList();
    virtual bool UserFind(const std::string& text);
    virtual bool UserCombo();
    virtual void Find();
    // The whole list page into the generator. When there is no query, or the query or a row
    // fails, the page becomes the serious error page and the result is false.
    virtual bool GenerateHTML(THTMLGenerator& page);
    // A combo box of choices for the list: the base empties it.
    virtual void GenerateUserCombo(std::vector<std::string>& items, std::string& text);
    // The type of column `index`; 'S' out of range.
    virtual char ColumnType(int index);

    // Only the rows, appended to a table the caller has opened; a list cut at MaxRows ends
    // with a row that says so. False when there is no query or it fails.
    bool GenerateHTMLResults(THTMLTable& table);
    // "1 item." or Count + " items.".
    std::string ItemsText() const;
    // "Only the first 5000 of 6000 items are shown." for a list cut at MaxRows, else "".
    std::string CutText() const;
    // Whether the last run stopped at MaxRows with records left over.
    bool Truncated() const { return FCut; }

    // Fills a list view with up to MaxRows items; Count becomes the number of items.
    bool Generate(TListControl& list);
    // The dialog's list gets the columns and the items; a list cut at MaxRows says so in the
    // dialog's message.
    bool GenerateList(TListDialog& dialog);
    void SetColumns(TListControl& list);
    // The identifier of the selected item (its caption or sub-item OIDColumn - 1); "" when none.
    std::string SelectedOID(const TListControl& list) const;
    // The identifiers of the selected items, in list order, added to `oids`.
    void ListSelectedOIDs(const TListControl& list, std::vector<std::string>& oids) const;
    // An information box with ZeroItemsText when the last run found nothing.
    void ShowMsgZeroItems();

    // The statement the query runs as: Query, or "#Name_n" for a named one given n parameters.
    std::string StatementName() const;

  protected:
    // Column `index` from a list's table of columns; the base's column beyond its end.
    void ColumnFromTable(const std::vector<TColumnDef>& columns, int index, TColumnDef& def);
    TApp* Notifier() const;
    void CloseDataSet() { FDataSet.reset(); }

    // The open data set, between OpenQuery and the end of the run.
    TQueryPtr FDataSet;

  private:
    // A run starts, and a run that fails ends, with no count of the run before it.
    void ForgetCounts();
    // Hands the open data set's rows, up to MaxRows, to `take` and notes whether any were left
    // over; the number handed.
    int TakeRows(const std::function<void(const TStatement&)>& take);

    bool FCut = false;
    std::string ItemOID(const TListControl::TItem& item) const;
};

}  // namespace playdex
