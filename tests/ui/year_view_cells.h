#pragma once
// Reads the year view of the calendar screens back as rows of cells, so that tests can look at
// the cell of one day of one month.
#include <string>
#include <vector>

namespace playdex::testing {

struct TYearViewCell {
    int columns = 1;
    std::string colour;  // the bgcolor, empty when none was written
    std::string text;
};

// The cells of every row of the first table with a border in the text, in order.
inline std::vector<std::vector<TYearViewCell>> YearViewRows(const std::string& html) {
    std::vector<std::vector<TYearViewCell>> rows;
    const std::size_t start = html.find("<table border=\"1\"");
    const std::size_t end = html.find("</table>", start);
    if (start == std::string::npos || end == std::string::npos) return rows;
    std::size_t at = start;
    while ((at = html.find("<tr", at)) != std::string::npos && at < end) {
        const std::size_t rowEnd = html.find("</tr>", at);
        std::vector<TYearViewCell> row;
        std::size_t cell = at;
        while ((cell = html.find("<td", cell)) != std::string::npos && cell < rowEnd) {
            const std::size_t open = html.find('>', cell);
            const std::size_t close = html.find("</td>", open);
            const std::string attributes = html.substr(cell, open - cell);
            TYearViewCell read;
            if (const std::size_t span = attributes.find("COLSPAN=\""); span != std::string::npos)
                read.columns = std::stoi(attributes.substr(span + 9));
            if (const std::size_t colour = attributes.find("bgcolor=\"");
                colour != std::string::npos)
                read.colour = attributes.substr(colour + 9, 6);
            read.text = html.substr(open + 1, close - open - 1);
            row.push_back(read);
            cell = close;
        }
        rows.push_back(row);
        at = rowEnd;
    }
    return rows;
}

// The cell of day `day` of the `month`-th month shown (from 0): the events cell, or the grey
// cell of a day the month lacks. An empty cell with columns 0 when there is none.
inline TYearViewCell DayCell(const std::string& html, int month, int day) {
    const auto rows = YearViewRows(html);
    if (static_cast<int>(rows.size()) <= day + 1) return {0, "", ""};
    int column = 0;
    const auto& row = rows[static_cast<std::size_t>(day + 1)];
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i].columns == 2 && column == 2 * month) return row[i];
        if (row[i].columns == 1 && column == 2 * month + 1) return row[i];
        column += row[i].columns;
    }
    return {0, "", ""};
}

}  // namespace playdex::testing
