/*
 * Answers a search by opening a record or listing matches. InitFor only stores the mode and the
 * text; GenerateDocument trims the text, turns away empty or refused text with a message page, and
 * then tries it as a number through OpenByNumber. Only if that fails does it run the lists that
 * Mode allows, all into one table. A single match is then opened through its link.
 */
#include "screens/search_ui.h"

#include <memory>
#include <vector>

#include "base/program.h"
#include "base/status.h"
#include "base/text.h"
#include "domain/member.h"
#include "domain/search_text.h"
#include "domain/toy.h"
#include "domain/toy_number.h"
#include "html/html_text.h"
#include "screens/base_screens.h"
#include "screens/child_lists.h"
#include "screens/search_lists.h"
#include "ui/navigation.h"
#include "ui/screen_pages.h"

namespace playdex {

namespace {

// The limit is set on each list separately, so a search of everything may show up to three times
// as many rows.
constexpr int SearchMaxRows = 100;

}  // namespace

bool TSearchUI::InitFor(std::uint8_t code, const std::string& data) {
    Mode = code;
    SearchText = data;
    return true;
}

// Toys are tried before members, so when everything is searched and both have the number, the toy
// opens. A valid number that belongs to no record is not enough: the text then goes on to the name
// search.
bool TSearchUI::OpenByNumber(const std::string& text) {
    const TVocabulary& words = *Program().vocabulary;
    TApp& app = Host().App();
    if (Mode != ScreenCode::SearchMembers) {
        app.SetStatus("Search " + words.Toys);
        TToyNumber number;
        number.SetUserText(text);
        if (number.Valid() && ToyNumberInUse(number)) {
            Host().Navigation().QueueScreen(ScreenCode::ViewToy, number.UserText());
            return true;
        }
    }
    if (Mode != ScreenCode::SearchToys) {
        app.SetStatus("Search " + words.Members);
        TMemNumber number;
        number.SetText(text);
        TMember member;
        // The member is opened only to prove that it exists; the queued screen gets the number,
        // not this object.
        if (number.Valid() && member.OpenByNumber(number)) {
            Host().Navigation().QueueScreen(ScreenCode::ViewMember, number.Text());
            return true;
        }
    }
    return false;
}

void TSearchUI::GenerateDocument() {
    const TVocabulary& words = *Program().vocabulary;
    const std::string text = Trim(SearchText);
    if (text.empty()) {
        MessagePage(Document,
                    "Please type the number of " + words.AToy() + " or " + words.Member +
                        ", or a word from a name, in the search box in the top right corner and "
                        "then click [Search]",
                    "search.png");
        return;
    }
    if (const std::string refusal = SearchTextRefusal(text); !refusal.empty()) {
        MessagePage(Document, refusal, "search.png", text);
        return;
    }
    TApp& app = Host().App();
    Document.Clear();
    Document.Append("<html>");
    StatusText = "Search for \"" + text + "\"";
    Document.AddHeadStyle(HTMLEscape(StatusText), " .highlight { background-color: #FFFF99; } ");
    Document.Append("<BODY>");
    Document.Append(AppHeader(text));
    // When a record has been queued the body stays without results, but the closing tags below are
    // still written.
    if (!OpenByNumber(text)) {
        const std::string where = Mode == ScreenCode::SearchToys      ? words.Toys
                                  : Mode == ScreenCode::SearchMembers ? words.Members
                                                                      : "database";
        Document.AddHeading(HTMLEscape("Search for \"" + text + "\" in " + where), 1);
        std::vector<std::pair<std::string, std::unique_ptr<TListGenerator>>> lists;
        if (Mode != ScreenCode::SearchMembers)
            lists.emplace_back(words.Toys, std::make_unique<TToySearchList>());
        // Children are searched together with members, so only a search limited to toys leaves
        // them out.
        if (Mode != ScreenCode::SearchToys) {
            lists.emplace_back(words.Members, std::make_unique<TMemberSearchList>());
            lists.emplace_back(words.Children, std::make_unique<TListChildren>());
        }
        THTMLTable results;
        results.AddColumn("", THAlign::Right);
        results.StartTable();
        int matches = 0;
        std::vector<std::string> links;
        for (auto& [word, list] : lists) {
            app.SetStatus("Search " + word);
            list->MaxRows = SearchMaxRows;
            list->App = &app;
            // Must come before GenerateHTMLResults, since it sets up the query that the list runs.
            list->UserFind(text);
            list->GenerateHTMLResults(results);
            matches += list->Count;
            links.insert(links.end(), list->RowLinks.begin(), list->RowLinks.end());
        }
        // Appended before EndTable, because the row has to lie inside the shared table.
        if (matches == 0) results.Append("<tr><td>No matches.<hr><br></td></tr>");
        StatusText = "Number of matches : " + std::to_string(matches);
        app.SetStatus("Search complete");
        results.EndTable();
        Document.AddTable(results);
        // One match opens at once, from the list's own record of what it showed.
        if (matches == 1 && links.size() == 1) Click(links.front());
    }
    Document.Append("</BODY>");
    Document.Append("</html>");
}

}  // namespace playdex
