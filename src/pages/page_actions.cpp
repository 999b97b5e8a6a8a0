/*
 * Produces two kinds of HTML fragment for an including page: a stored resource run through the
 * template engine with a small set of values, and a SELECT built row by row from a query.
 */
#include "pages/page_actions.h"

#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "domain/member.h"
#include "framework/context.h"
#include "framework/page_framework.h"
#include "framework/template_engine.h"
#include "html/html_text.h"

namespace playdex {

void TPageAction::generate(std::string& output) {
    const std::string text = ReadResourceText("HTML_" + UpperCase(name));
    TContext values;
    values.put("searchWords", searchWords);
    values.put("calendarCSS", calendarCSS);
    // Without a page framework the fragment is still generated, but "app" is not put among its
    // values.
    if (PageFramework())
        values.putShared("app", &PageFramework()->registry().applicationValues());
    // A fragment includes nothing further.
    TNullIncludeDispatcher noIncludes;
    TParsedTemplate fragment(&text, name, &noIncludes);
    fragment.generate(values, output);
}

void TActiveMembersAction::generate(std::string& output) {
    TQueryPtr query =
        QueryLibrary().getQueryWithParameters("#activeMemberNumbers", {CurrentMemberCutOffValue()});
    query->Open();
    output += "<SELECT NAME=\"" + HTMLEscape(name) + "\">";
    for (query->First(); !query->Eof(); query->Next()) {
        const std::string number = query->Field(0).AsString();
        // The comparison is by text, so "017" does not select 17. When no number matches, no
        // option is marked.
        output += number == selected ? "<OPTION SELECTED=\"\">" : "<OPTION>";
        output += HTMLEscape(number) + "</OPTION>";
    }
    output += "</SELECT>";
    QueryLibrary().close(*query);
}

}  // namespace playdex
