/*
 * Builds a whole statistics page in one pass. Generate clears the last run's output, lets Prepare
 * choose the statement, then has the page head, a row per record, the closing row and the page end
 * written into FGenerator. Derived pages supply the statement and the rows through the virtual
 * methods. A standard exception from Prepare through Finish replaces the half-written page with
 * the error page.
 */
#include "ui/collation.h"

#include <exception>

#include "base/logging.h"
#include "base/program.h"
#include "base/status.h"
#include "db/database.h"
#include "html/html_text.h"
#include "ui/error_pages.h"

namespace playdex {

TCollation::~TCollation() = default;

TApp* TCollation::Notifier() const {
    return App ? App : WindowApp();
}

void TCollation::StartPage() {
    const std::string title = HTMLEscape(Title);
    FGenerator.Append("<html>");
    FGenerator.AddHead(title);
    FGenerator.Append("<BODY>");
    FGenerator.AddHeading(title, 1);
    FGenerator.Border = 1;
    FGenerator.CellPadding = 2;
    FGenerator.CellSpacing = 0;
    FGenerator.StartTable();
}

void TCollation::EndPage() {
    FGenerator.EndTable();
    FGenerator.Append("</BODY>");
    FGenerator.Append("</html>");
}

void TCollation::Finish() {
    FGenerator.StartRow();
    FGenerator.EndRow();
}

bool TCollation::Generate() {
    TApp* app = Notifier();
    TBusyCursor busy(app);
    FGenerator.Clear();
    Count = 0;
    try {
        // Has to come first: StartPage writes Title and the query choice below reads Query, and
        // Prepare may still set both.
        Prepare();
        StartPage();
        TQueryPtr query =
            Query.empty()
                ? QueryLibrary().getQueryWithParameters(FSelect.GetSQL(), FSelect.Values())
                : QueryLibrary().getQueryWithParameters(
                      StatementForValues(Query, Parameters.size()), Parameters);
        query->Open();
        if (app) app->StartProgress(0, static_cast<int>(query->RecordCount()));
        for (query->First(); !query->Eof(); query->Next()) {
            AddRow(*query);
            ++Count;
            if (app) app->StepProgressByOne();
        }
        Finish();
    } catch (const std::exception& e) {
        Count = 0;
        Logger().error(e);
        WriteErrorPage(2, "There was an error whilst trying to generate your list.", FGenerator,
                       ExceptionText(e));
        // Leaves before EndPage, because WriteErrorPage has already written a complete document.
        return false;
    }
    EndPage();
    return true;
}

}  // namespace playdex
