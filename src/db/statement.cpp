/*
 * Runs a query without knowing the engine: SetSQL rewrites the text with numbered markers, Prepare
 * has the derived class compile it, and Open or Execute runs it. Open takes the rows into memory,
 * so cursor moves and field reads work on that copy and do not go back to the engine. Closing
 * drops the rows but leaves the compiled statement for the next run, while new text or a closing
 * connection releases it too.
 */
#include "db/statement.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "base/text.h"
#include "db/connection.h"

namespace playdex {

namespace {

bool IsNameChar(char c) {
    auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are parts of UTF-8 letters, so a name with accents stays whole.
    return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

const TSqlValue& NullValue() {
    static const TSqlValue null;
    return null;
}

}  // namespace

// ---- fields ----

TField::TField(const TStatement& statement, std::size_t index)
    : FStatement(&statement), FIndex(index) {}

const std::string& TField::FieldName() const {
    return FStatement->FColumns.at(FIndex);
}

const TSqlValue& TField::Value() const {
    // A field holds no value of its own: it reads the row the cursor is on now, so it must not
    // outlive its statement.
    return FStatement->Cell(FIndex);
}

// ---- statements ----

TStatement::TStatement(bool readOnly) : FReadOnly(readOnly) {}

// Release cannot be called from here, as the derived part is already gone; a derived destructor
// has to do it.
TStatement::~TStatement() = default;

void TStatement::SetSQL(std::string sql) {
    // Must come before the text changes: the SQLite statement hands its compiled form back under
    // the numbered text it was compiled from.
    Unprepare();
    FSql = std::move(sql);
    TranslateParameterMarkers(FSql, FParamNames, FNumbered);
    FParams.assign(FParamNames.size(), TSqlValue::Null());
    FColumns.clear();
    FRowsAffected = 0;
}

const std::string& TStatement::ParamName(std::size_t index) const {
    if (index >= FParamNames.size())
        throw EDatabaseException("Parameter index " + std::to_string(index) + " out of range", FSql,
                                 nullptr);
    return FParamNames[index];
}

const TSqlValue& TStatement::Param(std::size_t index) const {
    // Called only for its range check.
    ParamName(index);
    return FParams[index];
}

void TStatement::SetParam(std::size_t index, const TSqlValue& value) {
    ParamName(index);
    FParams[index] = value;
}

// Sets every marker of that name, since ":id" written twice takes two positions.
void TStatement::SetParam(std::string_view name, const TSqlValue& value) {
    bool found = false;
    for (std::size_t i = 0; i < FParamNames.size(); ++i) {
        if (SameText(FParamNames[i], name)) {
            FParams[i] = value;
            found = true;
        }
    }
    if (!found)
        throw EDatabaseException("Parameter '" + std::string(name) + "' not found", FSql, nullptr);
}

bool TStatement::HasParam(std::string_view name) const {
    return std::any_of(FParamNames.begin(), FParamNames.end(),
                       [&](const std::string& each) { return SameText(each, name); });
}

void TStatement::Prepare() {
    if (IsPrepared()) return;
    Database().EnsureOpen();
    FClosedByDatabase = false;
    FColumns = Compile();
}

void TStatement::Unprepare() {
    Close();
    Release();
}

void TStatement::Open(std::size_t keepRows, std::string_view countedIn) {
    if (FOpen) return;
    Prepare();
    // Needs the columns that Prepare has just read; -1 means that no column carries the total.
    const int counted = countedIn.empty() ? -1 : static_cast<int>(FieldByName(countedIn).Index());
    FRows = Fetch(keepRows, FRowsFound, counted < 0);
    // With 50 rows kept and 1200 in the counted column, the fetch stops after 50 and the total
    // becomes 1200. The larger number wins, so a NULL count, read as 0, never hides rows that were
    // fetched.
    if (counted >= 0 && !FRows.empty())
        FRowsFound = std::max<std::int64_t>(FRowsFound, FRows.front()[counted].AsInteger());
    FOpen = true;
    FRow = 0;
    FBof = true;
    FEof = FRows.empty();
}

void TStatement::Close() {
    FOpen = false;
    FRows.clear();
    FRow = 0;
    FBof = FEof = true;
}

void TStatement::Execute() {
    Close();
    Prepare();
    FRowsAffected = Run();
}

void TStatement::ConnectionClosing() {
    // Noted before Unprepare, which clears both conditions. A later call that finds nothing in use
    // leaves the flag set, so CheckOpen can still tell why the rows are gone.
    if (FOpen || IsPrepared()) FClosedByDatabase = true;
    Unprepare();
}

void TStatement::CheckOpen() const {
    if (FOpen) return;
    throw EDatabaseException(FClosedByDatabase
                                 ? "The database was closed under this query"
                                 : "Cannot perform this operation on a closed dataset",
                             FSql, nullptr);
}

void TStatement::First() {
    CheckOpen();
    FRow = 0;
    FBof = true;
    FEof = FRows.empty();
}

void TStatement::Next() {
    CheckOpen();
    // Moving past the last row only sets FEof; FRow stays on that row, so its cells can still be
    // read.
    if (FEof) return;
    FBof = false;
    if (FRow + 1 < FRows.size())
        ++FRow;
    else
        FEof = true;
}

void TStatement::Last() {
    CheckOpen();
    if (FRows.empty()) return;
    FRow = FRows.size() - 1;
    FBof = false;
    // Set at once, so a loop that runs until Eof does nothing after Last.
    FEof = true;
}

// Gives the distance really moved. From index 7 of 10 rows, MoveBy(5) aims at 12, stops at 9 with
// Eof set and returns 2; landing exactly on 9 leaves Eof false.
std::int64_t TStatement::MoveBy(std::int64_t rows) {
    CheckOpen();
    if (rows == 0 || FRows.empty()) return 0;
    FBof = FEof = false;
    auto last = static_cast<std::int64_t>(FRows.size()) - 1;
    auto from = static_cast<std::int64_t>(FRow);
    auto to = from + rows;
    if (to > last) {
        to = last;
        FEof = true;
    } else if (to < 0) {
        to = 0;
        FBof = true;
    }
    FRow = static_cast<std::size_t>(to);
    return to - from;
}

bool TStatement::Eof() const {
    return !FOpen || FEof;
}

bool TStatement::Bof() const {
    return !FOpen || FBof;
}

std::int64_t TStatement::RecordCount() const {
    CheckOpen();
    // Counts the rows held in memory; RowsFound may be larger when Open kept only some.
    return static_cast<std::int64_t>(FRows.size());
}

std::int64_t TStatement::RowsFound() const {
    CheckOpen();
    return FRowsFound;
}

std::int64_t TStatement::RecNo() const {
    CheckOpen();
    return FRows.empty() ? 0 : static_cast<std::int64_t>(FRow) + 1;
}

bool TStatement::Locate(std::string_view column, const TSqlValue& value) {
    CheckOpen();
    auto index = FieldByName(column).Index();
    // Compared as text, so NULL and the empty text find each other. The search starts at the first
    // row, and the cursor stays put when nothing matches.
    const std::string wanted = value.AsString();
    for (std::size_t row = 0; row < FRows.size(); ++row) {
        if (FRows[row][index].AsString() == wanted) {
            FRow = row;
            FBof = FEof = false;
            return true;
        }
    }
    return false;
}

std::size_t TStatement::FieldCount() const {
    return FColumns.size();
}

TField TStatement::Field(std::size_t index) const {
    if (index >= FColumns.size())
        throw EDatabaseException("Field index " + std::to_string(index) + " out of range", FSql,
                                 nullptr);
    return TField(*this, index);
}

TField TStatement::FieldByName(std::string_view name) const {
    int index = FindField(name);
    if (index < 0)
        throw EDatabaseException("Field '" + std::string(name) + "' not found", FSql, nullptr);
    return TField(*this, static_cast<std::size_t>(index));
}

int TStatement::FindField(std::string_view name) const {
    // When two columns share a name, the first one wins.
    for (std::size_t i = 0; i < FColumns.size(); ++i)
        if (SameText(FColumns[i], name)) return static_cast<int>(i);
    return -1;
}

const TSqlValue& TStatement::Cell(std::size_t column) const {
    CheckOpen();
    // An open but empty result reads as NULL instead of failing.
    if (FRows.empty()) return NullValue();
    return FRows[FRow].at(column);
}

// ---- parameter markers ----

void TranslateParameterMarkers(std::string_view sql, std::vector<std::string>& names,
                               std::string& translated) {
    names.clear();
    translated.clear();
    translated.reserve(sql.size() + 8);
    const std::size_t n = sql.size();
    std::size_t i = 0;
    // Copies from i up to and including the closing character, which doubles to escape itself.
    auto copyQuoted = [&](char close) {
        translated += sql[i++];
        while (i < n) {
            char c = sql[i++];
            translated += c;
            if (c == close) {
                // In 'it''s' the doubled quote is copied as a pair and the text goes on; a
                // bracketed name ends at its first "]".
                if (close != ']' && i < n && sql[i] == close) {
                    translated += sql[i++];
                    continue;
                }
                return;
            }
        }
    };
    auto marker = [&](std::string name) {
        names.push_back(std::move(name));
        translated += '?';
        // The size after the push is the marker's position, counted from 1: "a = :x or b = :x"
        // becomes "a = ?1 or b = ?2".
        translated += std::to_string(names.size());
    };
    // "?N" written twice is one value, as the engine reads it: the positions of the numbered
    // markers met so far.
    std::map<std::string, std::size_t> numbered;
    while (i < n) {
        char c = sql[i];
        char next = i + 1 < n ? sql[i + 1] : '\0';
        // Quoted text and comments are copied whole, so a ":" or "?" inside them is not taken for
        // a marker.
        if (c == '\'' || c == '"' || c == '`') {
            copyQuoted(c);
        } else if (c == '[') {
            copyQuoted(']');
        } else if (c == '-' && next == '-') {
            std::size_t end = sql.find('\n', i);
            end = end == std::string_view::npos ? n : end;
            translated.append(sql.substr(i, end - i));
            i = end;
        } else if (c == '/' && next == '*') {
            std::size_t end = sql.find("*/", i + 2);
            end = end == std::string_view::npos ? n : end + 2;
            translated.append(sql.substr(i, end - i));
            i = end;
        } else if (c == ':' && next == ':') {
            // Both colons are taken together, or the second would start a marker.
            translated += "::";
            i += 2;
        } else if (c == ':' && IsNameChar(next)) {
            std::size_t start = ++i;
            while (i < n && IsNameChar(sql[i])) ++i;
            marker(std::string(sql.substr(start, i - start)));
        } else if (c == '?') {
            std::size_t start = ++i;
            while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
            std::string number(sql.substr(start, i - start));
            // "?7, ?, ?7" becomes "?1, ?2, ?1" with two values; a bare "?" is a new value each
            // time.
            auto seen = number.empty() ? numbered.end() : numbered.find(number);
            if (seen != numbered.end()) {
                translated += '?';
                translated += std::to_string(seen->second);
            } else {
                marker(number);
                if (!number.empty()) numbered[number] = names.size();
            }
        } else {
            translated += c;
            ++i;
        }
    }
}

}  // namespace playdex
