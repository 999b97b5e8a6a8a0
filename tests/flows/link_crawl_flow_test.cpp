// Every address the pages of the program lead to has a page of its own: a crawl of the demo
// library from the welcome page, following each page link once per action word and set of
// parameter names, and fetching every graph picture the pages show.
#include <gtest/gtest.h>

#include <deque>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "flows/running_playdex.h"
#include "ui/screen.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

std::string Unescaped(std::string text) {
    for (std::string::size_type at = 0; (at = text.find("&amp;", at)) != std::string::npos; ++at)
        text.replace(at, 5, "&");
    return text;
}

std::vector<std::string> Attribute(const std::string& page, const char* name) {
    const std::regex pattern(std::string("\\b") + name + "=\"([^\"]*)\"", std::regex::icase);
    std::vector<std::string> values;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), pattern);
         it != std::sregex_iterator(); ++it)
        values.push_back(Unescaped((*it)[1].str()));
    return values;
}

// A link the page framework answers: no scheme (screens, files and the web have one), not a
// picture or style sheet, and not the demo library's offer, which asks a question.
bool IsPageLink(const std::string& href) {
    if (href.empty() || href[0] == '#' || href[0] == '/') return false;
    if (href.find(':') != std::string::npos) return false;
    for (const char* file : {".png", ".css", ".js", ".jpg", ".html"})
        if (href.find(file) != std::string::npos && href.find('?') == std::string::npos)
            return false;
    return href.rfind("loadDemoLibrary", 0) != 0;
}

// The word and the names of the parameters: one visit stands for every link of that shape.
std::string Shape(const std::string& href) {
    const auto query = href.find('?');
    std::string shape = href.substr(0, query);
    if (query == std::string::npos) return shape;
    const std::regex name("(?:^|&)([^=&]*)");
    const std::string parameters = href.substr(query + 1);
    for (auto it = std::sregex_iterator(parameters.begin(), parameters.end(), name);
         it != std::sregex_iterator(); ++it)
        shape += " " + (*it)[1].str();
    return shape;
}

void LoadDemoLibrary(TRunningPlaydex& program) {
    THttpAnswer clicked;
    std::thread waiting =
        program.EventInBackground({{"type", "click"}, {"href", "loadDemoLibrary"}}, clicked);
    json box = program.WaitForPush(
        [](const json& m) { return m["type"] == "modal" && m["kind"] == "question"; });
    program.Event({{"type", "answer"}, {"id", box["id"]}, {"button", "Yes"}});
    waiting.join();
    ASSERT_EQ(clicked.status, 200) << clicked.body;
}

void ExpectAPageOfItsOwn(const std::string& from, const std::string& page) {
    // Only a screen not built yet may show the page of a function not built yet; a page word
    // that shows it names a page nobody registered.
    if (Has(page, "<title>Under Development</title>")) {
        std::string word, data;
        SplitLink(from.substr(0, from.find('?')), word, data);
        EXPECT_NE(BaseScreenCodeOf(word), 0) << from << " names a page nobody registered";
    }
    EXPECT_FALSE(Has(page, "<title>Serious Error")) << from << "\n" << page.substr(0, 3000);
    EXPECT_FALSE(Has(page, "<title>Fatal Error")) << from;
}

TEST(LinkCrawlFlow, EveryLinkOfEveryPageLeadsToAPageOfItsOwn) {
    TRunningPlaydex program;
    program.Attach();
    LoadDemoLibrary(program);

    std::deque<std::string> waiting;
    std::set<std::string> shapes, pictures;
    auto gather = [&](const std::string& page) {
        for (const std::string& href : Attribute(page, "href"))
            if (IsPageLink(href) && shapes.insert(Shape(href)).second) waiting.push_back(href);
        for (const std::string& src : Attribute(page, "src"))
            if (src.rfind("graph.", 0) == 0 && pictures.insert(Shape(src)).second) {
                THttpAnswer picture = program.Get("/" + src);
                EXPECT_EQ(picture.status, 200) << src;
                EXPECT_EQ(picture.headers["content-type"], "image/png") << src;
            }
    };

    // The pages the window itself opens: home, and the logo's.
    for (const char* item : {"mnuHome", "imgLogo"}) {
        ASSERT_EQ(program.Event({{"type", "menu"}, {"item", item}}).status, 200);
        const std::string page = program.Viewer();
        ExpectAPageOfItsOwn(item, page);
        gather(page);
    }
    int visited = 0;
    while (!waiting.empty() && visited < 400) {
        const std::string href = waiting.front();
        waiting.pop_front();
        ++visited;
        ASSERT_EQ(program.Event({{"type", "click"}, {"href", href}}).status, 200) << href;
        const std::string page = program.Viewer();
        ExpectAPageOfItsOwn(href, page);
        gather(page);
    }
    EXPECT_TRUE(waiting.empty()) << "more links than the crawl follows";
    EXPECT_GT(visited, 10);
}

}  // namespace
}  // namespace playdex::testing
