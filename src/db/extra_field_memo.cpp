/*
 * Reads and edits a memo as a list of lines, and packs lists so that each fits on one line.
 * Lookups compare the part before "=", and changes go through SetValue, which replaces, appends or
 * erases one line. The memo holds values in stored form; the free functions turn them into items
 * or text for showing.
 */
#include "db/extra_field_memo.h"

#include "base/comma_text.h"
#include "base/text.h"

namespace playdex {

TExtraFieldMemo::TExtraFieldMemo(std::string_view text) : FLines(SplitLines(text)) {}

std::string TExtraFieldMemo::Text() const {
    return JoinLines(FLines);
}

int TExtraFieldMemo::IndexOfName(std::string_view name) const {
    for (std::size_t i = 0; i < FLines.size(); ++i)
        if (SameText(LineName(FLines[i]), name)) return static_cast<int>(i);
    return -1;
}

std::string TExtraFieldMemo::Value(std::string_view name) const {
    const int index = IndexOfName(name);
    return index < 0 ? std::string() : LineValue(FLines[index]);
}

void TExtraFieldMemo::SetValue(std::string_view name, std::string_view value) {
    const int index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0) FLines.erase(FLines.begin() + index);
        return;
    }
    std::string line = std::string(name) + "=";
    // CR and LF each become a blank, so "a", CR LF, "b" is stored with two blanks between the
    // letters.
    for (char c : value) line += (c == '\r' || c == '\n') ? ' ' : c;
    // A replaced line keeps its place but takes this call's spelling of the name.
    if (index < 0)
        FLines.push_back(std::move(line));
    else
        FLines[index] = std::move(line);
}

void TExtraFieldMemo::Remove(std::string_view name) {
    SetValue(name, "");
}

std::string LineName(std::string_view line) {
    // Without "=", find gives npos and the whole line is the name.
    return std::string(line.substr(0, line.find('=')));
}

std::string LineValue(std::string_view line) {
    // Only the first "=" splits the line: "Size=a=b" has the value "a=b".
    const auto equals = line.find('=');
    return equals == std::string_view::npos ? std::string() : std::string(line.substr(equals + 1));
}

bool IsListValue(std::string_view value) {
    return value.starts_with(ListValueMarker);
}

std::string ListValue(const std::vector<std::string>& items) {
    return std::string(ListValueMarker) + CommaText(items);
}

std::vector<std::string> ValueItems(std::string_view value) {
    if (IsListValue(value)) return SplitCommaText(value.substr(ListValueMarker.size()));
    return SplitLines(value);
}

std::string ValueText(std::string_view value) {
    if (IsListValue(value)) return JoinLines(ValueItems(value));
    return std::string(value);
}

std::string GetExtraFieldFromText(std::string_view name, std::string_view memoText) {
    return ValueText(TExtraFieldMemo(memoText).Value(name));
}

}  // namespace playdex
