/*
 * Keeps an ini file in memory as a list of lines, each with its original text and its parsed kind,
 * name and value. Reads find the first matching section, then the first matching key within its
 * range of lines. Writes clean the names and the value, then replace or insert whole lines and set
 * FModified. UpdateFile joins the line texts again, so lines that were not touched keep their
 * text.
 */
#include "base/ini_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "base/file_helpers.h"
#include "base/text.h"

namespace playdex {

namespace {

// The value as a reader sees it: trimmed, then without one outer pair of quotes.
std::string Unquote(std::string_view raw) {
    std::string trimmed = Trim(raw);
    std::string_view text = trimmed;
    // Both ends must be the same quote character, and just one pair goes: ""a"" gives "a" with its
    // quotes, while a lone quote character stays.
    if (text.size() >= 2 && text.front() == text.back() &&
        (text.front() == '"' || text.front() == '\''))
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

std::string WithoutCharacters(std::string_view text, std::string_view unwanted) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (unwanted.find(c) == std::string_view::npos) out += c;
    return out;
}

// The explicit lengths are needed because the literals contain a NUL, where a view made from the
// plain literal would end.
const std::string_view LineBreaks("\r\n\0", 3);
const std::string_view KeyUnwanted("\r\n\0=[", 5);
const std::string_view SectionUnwanted("\r\n\0]", 4);

// Dropping "]" keeps the name from closing its header early: "a]b" is stored as "ab". Trimming
// comes after the removal, so blanks next to a removed character go too.
std::string CleanSection(std::string_view section) {
    std::string name(Trim(WithoutCharacters(section, SectionUnwanted)));
    if (name.empty()) throw std::invalid_argument("An ini section needs a name");
    return name;
}

std::string CleanKey(std::string_view key) {
    std::string name(Trim(WithoutCharacters(key, KeyUnwanted)));
    // A key starting as a comment would be lost on the next read.
    if (name.empty() || name.front() == ';' || name.front() == '#')
        throw std::invalid_argument("Not a usable ini key name: \"" + name + "\"");
    return name;
}

// The text to write for a value so that reading it gives the value back.
std::string EncodeValue(std::string_view value) {
    std::string clean = WithoutCharacters(value, LineBreaks);
    // Tries the round trip: " x " would be read back as "x", so it is written inside double
    // quotes. A value that already has outer quotes gets a second pair, and reading removes just
    // that one.
    if (Unquote(clean) != clean) return '"' + clean + '"';
    return clean;
}

// Accepts an optional sign and then digits alone; an empty text or a sole sign fails. On failure
// the value may hold a partial number, so callers must look at the result first.
bool ParseWhole(std::string_view text, long long& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        // The cap keeps the next step at or below 1000000000009, so long long cannot overflow
        // however many digits follow. ReadInteger still sees a number out of range, and ReadBool
        // still sees one that is not zero.
        if (value > 100000000000LL) value = 100000000000LL;  // far outside int either way
        value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    return true;
}

}  // namespace

TIniFile::TIniFile(std::filesystem::path file) : FFile(std::move(file)) {
    std::string content;
    const int fd = ::open(FFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file counts as empty; any other failure throws, so an unreadable file is
        // not taken for an empty one and later overwritten.
        if (errno == ENOENT) return;
        throw EIniFileException("Cannot read \"" + FFile.string() + "\": " + std::strerror(errno));
    }
    char buffer[8192];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            // Saved because close() may change errno before the message is built.
            const int error = errno;
            ::close(fd);
            throw EIniFileException("Cannot read \"" + FFile.string() +
                                    "\": " + std::strerror(error));
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);

    std::string_view rest(content);
    // The mark is not kept in FLines, so a file that is written back no longer has it.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    bool first = true;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A line end at the very end of the file adds no empty line: "a\nb\n" gives two lines, and
        // so does "a\nb".
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            // The first line alone decides the line end for the whole file; UpdateFile writes
            // every line with it, so mixed line ends become uniform.
            if (first) FCrLf = true;
        }
        first = false;
        FLines.push_back(Parse(std::string(line)));
    }
}

TIniFile::TLine TIniFile::Parse(std::string text) {
    TLine line;
    const std::string trimmed = Trim(text);
    // Blank lines and comments keep the kind Other, which the searches pass over.
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') {
    } else if (trimmed.front() == '[') {
        // For "[main]" the bracket is at 5 and the name is the 4 characters from 1. Without a
        // closing bracket the rest of the line is the name.
        const std::size_t close = trimmed.find(']');
        line.kind = TLineKind::Section;
        line.name = std::string(Trim(trimmed.substr(
            1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
    } else if (const std::size_t equals = trimmed.find('='); equals != std::string_view::npos) {
        // Splits at the first "=", so "a=b=c" is key "a" with value "b=c".
        line.name = std::string(Trim(trimmed.substr(0, equals)));
        line.value = std::string(Trim(trimmed.substr(equals + 1)));
        // A line such as "=x" has no key name and stays Other, kept in the file but not found by
        // any read.
        if (!line.name.empty()) line.kind = TLineKind::Key;
    }
    line.text = std::move(text);
    return line;
}

// The range runs from the header to the next header of any name or the end of the file. Its
// indexes are valid only until FLines changes.
bool TIniFile::FindSection(std::string_view section, TRange& range) const {
    const std::string name = Trim(section);
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        if (FLines[i].kind != TLineKind::Section || !SameText(FLines[i].name, name)) continue;
        range.header = i;
        range.end = i + 1;
        while (range.end < FLines.size() && FLines[range.end].kind != TLineKind::Section)
            ++range.end;
        return true;
    }
    return false;
}

std::size_t TIniFile::FindKey(const TRange& range, std::string_view key) const {
    const std::string name = Trim(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i)
        if (FLines[i].kind == TLineKind::Key && SameText(FLines[i].name, name)) return i;
    return std::string::npos;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    TRange range;
    if (!FindSection(section, range)) return std::string(defaultValue);
    const std::size_t at = FindKey(range, key);
    // A key that is present with nothing after "=" gives an empty string, not the default.
    return at == std::string::npos ? std::string(defaultValue) : Unquote(FLines[at].value);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    long long value = 0;
    // The empty default makes a missing key fail in ParseWhole just like a bad number, so both end
    // in the caller's default.
    if (!ParseWhole(ReadString(section, key, ""), value) ||
        value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(value);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    long long value = 0;
    if (!ParseWhole(ReadString(section, key, ""), value)) return defaultValue;
    return value != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Names are cleaned before any line changes, so an exception for a bad name leaves the object
    // as it was.
    const std::string sectionName = CleanSection(section);
    const std::string keyName = CleanKey(key);
    const std::string encoded = EncodeValue(value);
    TRange range;
    if (!FindSection(sectionName, range)) {
        // Sets the new section apart with a blank line, unless the file is empty or already ends
        // with one.
        if (!FLines.empty() && !Trim(FLines.back().text).empty()) FLines.push_back(Parse(""));
        // New lines go through Parse so that their kind, name and value agree with their text.
        FLines.push_back(Parse("[" + sectionName + "]"));
        FLines.push_back(Parse(keyName + "=" + encoded));
        FModified = true;
        return;
    }
    if (const std::size_t at = FindKey(range, keyName); at != std::string::npos) {
        // Keeps the key's spelling from the file, though blanks around "=" are lost: writing 2
        // over "Size = 1" gives "Size=2".
        TLine replaced = Parse(FLines[at].name + "=" + encoded);
        // An identical line does not set FModified, so UpdateFile has no reason to rewrite the
        // file.
        if (replaced.text == FLines[at].text) return;
        FLines[at] = std::move(replaced);
        FModified = true;
        return;
    }
    std::size_t insertAt = range.header + 1;
    // Finds the place after the last key, ahead of trailing blanks and comments: with the header
    // at 0, keys at 1 and 3 and a blank line at 4, the new key goes in at 4.
    for (std::size_t i = range.header + 1; i < range.end; ++i)
        if (FLines[i].kind == TLineKind::Key) insertAt = i + 1;
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                  Parse(keyName + "=" + encoded));
    FModified = true;
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::SectionExists(std::string_view section) const {
    return !ReadSection(section).empty();
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    TRange range;
    return FindSection(section, range) && FindKey(range, key) != std::string::npos;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    for (const auto& [name, value] : ReadSectionValues(section)) keys.push_back(name);
    return keys;
}

TNameValueList TIniFile::ReadSectionValues(std::string_view section) const {
    TNameValueList pairs;
    TRange range;
    if (!FindSection(section, range)) return pairs;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const TLine& line = FLines[i];
        // FindKey returns the first line of a name, so a repeated key is listed once, with the
        // value that ReadString gives.
        if (line.kind != TLineKind::Key || FindKey(range, line.name) != i) continue;
        pairs.emplace_back(line.name, Unquote(line.value));
    }
    return pairs;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const TLine& line : FLines) {
        if (line.kind != TLineKind::Section) continue;
        bool known = false;
        for (const auto& name : names) known = known || SameText(name, line.name);
        if (!known) names.push_back(line.name);
    }
    return names;
}

void TIniFile::EraseSection(std::string_view section) {
    TRange range;
    // Searches again after each erase, since the old range no longer fits the shortened list.
    while (FindSection(section, range)) {
        FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(range.header),
                     FLines.begin() + static_cast<std::ptrdiff_t>(range.end));
        FModified = true;
    }
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    TRange range;
    if (!FindSection(section, range)) return;
    // Removes repeats as well, or a second line of the same name would take effect once the first
    // is gone. Each erase moves the section's end up by one line. Later copies of the section are
    // not touched.
    for (std::size_t at; (at = FindKey(range, key)) != std::string::npos; --range.end) {
        FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(at));
        FModified = true;
    }
}

void TIniFile::UpdateFile() {
    if (!FModified) return;
    std::string content;
    const char* lineEnd = FCrLf ? "\r\n" : "\n";
    for (const TLine& line : FLines) content += line.text + lineEnd;
    try {
        ReplaceFileContents(FFile, content);
    } catch (...) {
        throw EIniFileException("Cannot write \"" + FFile.string() + "\"",
                                std::current_exception());
    }
    // Reached only after a successful write, so a failed one leaves the changes pending for
    // another try.
    FModified = false;
}

}  // namespace playdex
