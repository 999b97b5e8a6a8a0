/*
 * Runs a list's query and writes the result as one HTML table in a page. GenerateHTML drives the
 * work and calls the derived list for its columns, its rows and anything before or after them.
 * Status and progress are reported only when the program has an app object.
 */
#include "domain/list_page.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

#include "app/error_pages.h"
#include "app/logging.h"
#include "app/program.h"
#include "app/status.h"
#include "db/database.h"
#include "ui/html_text.h"

namespace playdex {

TQueryPtr TListPage::OpenQuery() const {
    if (Query.empty()) return nullptr;
    std::string statement = Query;
    // The parameter count picks the variant of a named statement: "#Name" with 2 parameters runs
    // "#Name_2". SQL text is left as it is.
    if (IsStatementName(Query) && !Parameters.empty())
        statement += "_" + std::to_string(Parameters.size());
    TQueryPtr query = QueryLibrary().getQueryWithParameters(statement, Parameters);
    query->Open();
    return query;
}

bool TListPage::GenerateHTML(THTMLGenerator& page) {
    TApp* app = Program().app;
    std::optional<TBusyCursor> busy;
    if (app) busy.emplace(*app);

    const std::string title = HTMLEscape(Title);
    page.StartDoc();
    page.AddHead(title);
    page.StartBody();
    // Appended unescaped, so whoever fills HeaderHTML must escape any plain text in it.
    if (!HeaderHTML.empty()) page.Append(HeaderHTML);
    page.AddHeading(title, 1);

    THTMLTable table;
    table.CellSpacing = 12;
    table.StartTable();
    for (const auto& column : Columns())
        table.AddColumn(HTMLEscape(column.caption), column.alignment);
    table.AddHeadings();

    Count = 0;
    try {
        if (app) app->SetStatus("Searching database...");
        TQueryPtr query = OpenQuery();
        // Thrown inside the try so that a list without a query ends in the same error page as a
        // query that fails.
        if (!query) throw std::runtime_error("The list has no query");
        const auto rows = std::min<std::int64_t>(MaxRows, query->RecordCount());
        if (app) app->StartProgress(0, static_cast<int>(rows));
        BeforeRows();
        for (query->First(); !query->Eof() && Count < MaxRows; query->Next()) {
            AddHTMLRow(*query, table);
            ++Count;
            if (app) app->StepProgressByOne();
        }
    } catch (const std::exception& e) {
        Logger().error(e);
        WriteErrorPage(2, "There was an error whilst trying to generate your list.", page,
                       ExceptionText(e));
        return false;
    }
    // Outside the try: an exception from AfterRows reaches the caller instead of becoming an error
    // page.
    AfterRows(table);
    table.EndTable();
    page.AddTable(table);
    page.EndBody();
    page.EndDoc();
    return true;
}

std::string TListPage::ItemsText() const {
    return Count == 1 ? "1 item." : std::to_string(Count) + " items.";
}

}  // namespace playdex
