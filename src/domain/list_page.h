#pragma once
// The shape shared by the list pages of members, branches and children: one query, one table
// row per record, a heading and column captions. Each list names its query and columns and
// writes its rows; this base runs the query, stops after MaxRows rows and builds the page.
#include <string>
#include <vector>

#include "db/query_pool.h"
#include "db/sql_value.h"
#include "ui/html_builders.h"

namespace playdex {

class TSqliteStatement;

struct TListColumn {
    // Plain text; escaped when written.
    std::string caption;
    THAlign alignment = THAlign::Left;
};

class TListPage {
  public:
    virtual ~TListPage() = default;

    // Plain text; escaped when written.
    std::string Title;
    // "#Name" for a named statement (run as "#Name_n" when it takes n parameters) or SQL text;
    // empty means nothing to show.
    std::string Query;
    std::vector<TSqlValue> Parameters;
    std::string ZeroItemsText = "There are no items.";
    int MaxRows = 5000;
    // Markup written at the top of the page, before the heading.
    std::string HeaderHTML;
    // Rows written by the last run.
    int Count = 0;

    virtual std::vector<TListColumn> Columns() const = 0;
    // Called with the query open, before the first row.
    virtual void BeforeRows() {}
    // Writes one row for the current record of the query.
    virtual void AddHTMLRow(const TSqliteStatement& row, THTMLTable& table) = 0;
    // Called after the last row, inside the table (for totals).
    virtual void AfterRows(THTMLTable&) {}

    // The query, open; nullptr when there is none to run.
    TQueryPtr OpenQuery() const;
    // The whole list page into the generator. A failing query (or row) replaces the page with
    // the serious error page and gives false.
    bool GenerateHTML(THTMLGenerator& page);
    // "1 item." or Count + " items.".
    std::string ItemsText() const;
};

}  // namespace playdex
