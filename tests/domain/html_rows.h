#pragma once
// Reads the rows of the tables in a generated page back as cell texts, so that tests can check
// what a page shows without depending on its exact markup around the cells.
#include <regex>
#include <string>
#include <vector>

namespace playdex::testing {

using THtmlRow = std::vector<std::string>;

inline std::vector<THtmlRow> HtmlRows(const std::string& html) {
    static const std::regex row("<tr[^>]*>([\\s\\S]*?)</tr>", std::regex::icase);
    static const std::regex cell("<td[^>]*>([\\s\\S]*?)</td>", std::regex::icase);
    std::vector<THtmlRow> rows;
    for (std::sregex_iterator r(html.begin(), html.end(), row), end; r != end; ++r) {
        const std::string inside = (*r)[1];
        THtmlRow cells;
        for (std::sregex_iterator c(inside.begin(), inside.end(), cell); c != end; ++c)
            cells.push_back((*c)[1]);
        rows.push_back(cells);
    }
    return rows;
}

}  // namespace playdex::testing
