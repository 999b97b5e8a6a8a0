#pragma once
// The base of the grouped statistics pages (visits, history and fines by branch): one query,
// a named statement or one built with the select builder, walked once, each record written by
// the page itself into a bordered table.
#include <string>
#include <vector>

#include "base/status.h"
#include "db/sql_select.h"
#include "html/html_builders.h"

namespace playdex {

class TApp;
class TStatement;

class TCollation {
  public:
    TCollation() = default;
    virtual ~TCollation();
    TCollation(const TCollation&) = delete;
    TCollation& operator=(const TCollation&) = delete;

    // Plain text; escaped when written.
    std::string Title;
    // Records walked by the last run; 0 after a run that failed.
    int Count = 0;
    // "#Name" of a named statement, bound with Parameters (given n of them it runs as
    // "#Name_n"); when empty the select builder gives the statement.
    std::string Query;
    std::vector<TSqlValue> Parameters;
    // The window's notifier for progress and the busy cursor; WindowApp() when unset.
    TApp* App = nullptr;

    // The page head, the heading and the start of the table.
    virtual void StartPage();
    // The end of the table and of the page.
    virtual void EndPage();
    virtual void AddRow(const TStatement& row) {}
    // After the last record; the base writes an empty row.
    virtual void Finish();
    // Sets up the statement: Query and Parameters, or the select builder.
    virtual void Prepare() {}

    // The whole page; when the query or a row fails, the serious error page and false.
    bool Generate();
    std::string HTML() const { return FGenerator.GetText(); }

  protected:
    TApp* Notifier() const;

    THTMLGenerator FGenerator;
    TSQLSelect FSelect;
};

}  // namespace playdex
