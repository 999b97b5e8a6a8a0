/*
 * Writes lists of strings as one line of comma-separated items and reads such lines back, and does
 * the same for lists of lines. Items holding blanks, commas or quotes are quoted on writing,
 * because the reader ends an unquoted item at a blank or comma.
 */
#include "base/comma_text.h"

namespace playdex {

namespace {

// Spaces and control characters; bytes of UTF-8 sequences are above them.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool NeedsQuotes(std::string_view item) {
    for (char c : item)
        if (IsBlank(c) || c == '"' || c == ',') return true;
    return false;
}

std::string Quoted(std::string_view item) {
    std::string quoted = "\"";
    for (char c : item) {
        // A quote inside an item is doubled: a"b is written as "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string CommaText(const std::vector<std::string>& items) {
    // A single empty item would otherwise give empty text, which reads back as no items at all.
    if (items.size() == 1 && items.front().empty()) return "\"\"";
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ',';
        text += NeedsQuotes(items[i]) ? Quoted(items[i]) : items[i];
    }
    return text;
}

std::vector<std::string> SplitCommaText(std::string_view text) {
    std::vector<std::string> items;
    std::size_t at = 0;
    const std::size_t end = text.size();
    auto skipBlanks = [&] {
        while (at < end && IsBlank(text[at])) ++at;
    };
    skipBlanks();
    while (at < end) {
        std::string item;
        if (text[at] == '"') {
            ++at;
            while (at < end) {
                if (text[at] == '"') {
                    // Two quotes in a row stand for one quote in the item; a lone one closes it.
                    if (at + 1 < end && text[at + 1] == '"') {
                        item += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                item += text[at++];
            }
        } else {
            const std::size_t start = at;
            while (at < end && !IsBlank(text[at]) && text[at] != ',') ++at;
            item.assign(text.substr(start, at - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        // Blanks alone also separate items, so "a b" and "a,b" both give two. In "a,,b" the second
        // comma is met at the start of an item and yields an empty one.
        if (at < end && text[at] == ',') {
            ++at;
            skipBlanks();
        }
    }
    return items;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n') continue;
        lines.emplace_back(text.substr(start, at - start));
        // CR LF counts as one line end; otherwise "a\r\nb" would gain an empty line in the middle.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        start = at + 1;
    }
    // Text that ends with a line break gets no extra empty line, which suits JoinLines, where
    // every line is closed by one.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace playdex
