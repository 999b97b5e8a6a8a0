/*
 * Reads a page one character at a time and turns its last opened table into CSV text. Parse moves
 * between states and calls Tag, Entity and Text when a piece is complete; these keep the stack of
 * open tables and call the virtual hooks, which TPlaydexTable overrides to gather a cell, then a
 * row, then the rows. exportTable shows the order needed: Parse for each character, Finish once,
 * and only then FoundTable and Rows. A reader serves one page, since Finish does not reset its
 * state.
 */
#include "html/table_export.h"

#include <cctype>
#include <optional>

#include "base/html_escape.h"
#include "base/text.h"

namespace playdex {

namespace {

bool IsAsciiLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

// ---- TTableFSM ----

void TTableFSM::Parse(char c) {
    switch (state_) {
        case TState::Text:
            if (c == '<') {
                state_ = TState::TagOpen;
            } else if (c == '&' && InCell()) {
                entity_.clear();
                state_ = TState::Entity;
            } else if (InCell()) {
                Text(std::string_view(&c, 1));
            }
            break;
        case TState::TagOpen:
            // The name and the closing flag are reset here for every tag, so the states after this
            // one can simply append and set.
            name_.clear();
            closing_ = false;
            if (IsAsciiLetter(c)) {
                name_ += Lower(c);
                state_ = TState::TagName;
            } else if (c == '/') {
                state_ = TState::EndTagOpen;
            } else if (c == '!') {
                pending_.clear();
                state_ = TState::MarkupDeclaration;
            } else if (c == '?') {
                state_ = TState::BogusComment;
            } else {
                // Not a tag: the "<" is text.
                state_ = TState::Text;
                if (InCell()) Text("<");
                // The character is read again as text because it may mean something itself, such
                // as another "<". The state must be Text before this call.
                Parse(c);
            }
            break;
        case TState::EndTagOpen:
            if (IsAsciiLetter(c)) {
                closing_ = true;
                name_ += Lower(c);
                state_ = TState::TagName;
            } else {
                // An end tag with no name is dropped at once; any other odd character after "</"
                // skips all up to the next ">".
                state_ = c == '>' ? TState::Text : TState::BogusComment;
            }
            break;
        case TState::TagName:
            if (c == '>') {
                // The state is set before Tag is called, here and in the attribute states, because
                // Tag may change it to RawText for a script or style element. The other order
                // would overwrite that.
                state_ = TState::Text;
                Tag();
            } else if (IsBlank(c) || c == '/') {
                state_ = TState::BeforeAttributeName;
            } else {
                name_ += Lower(c);
            }
            break;
        case TState::BeforeAttributeName:
            if (c == '>') {
                state_ = TState::Text;
                Tag();
            } else if (!IsBlank(c) && c != '/') {
                state_ = TState::AttributeName;
            }
            break;
        case TState::AttributeName:
            if (c == '>') {
                state_ = TState::Text;
                Tag();
            } else if (c == '=') {
                state_ = TState::BeforeAttributeValue;
            } else if (c == '/') {
                state_ = TState::BeforeAttributeName;
            }
            // Names are not kept, so blanks after a name and the next name read alike.
            break;
        case TState::BeforeAttributeValue:
            if (c == '>') {
                state_ = TState::Text;
                Tag();
            } else if (c == '"') {
                state_ = TState::AttributeValueDouble;
            } else if (c == '\'') {
                state_ = TState::AttributeValueSingle;
            } else if (!IsBlank(c)) {
                state_ = TState::AttributeValueUnquoted;
            }
            break;
        case TState::AttributeValueDouble:
            // Only the matching quote ends the value, so a ">" inside it does not end the tag.
            if (c == '"') state_ = TState::BeforeAttributeName;
            break;
        case TState::AttributeValueSingle:
            if (c == '\'') state_ = TState::BeforeAttributeName;
            break;
        case TState::AttributeValueUnquoted:
            if (c == '>') {
                state_ = TState::Text;
                Tag();
            } else if (IsBlank(c)) {
                state_ = TState::BeforeAttributeName;
            }
            break;
        case TState::MarkupDeclaration:
            // "<!--" opens a comment; anything else ("<!DOCTYPE") ends at the next ">".
            pending_ += c;
            if (pending_ == "--") {
                pending_.clear();
                state_ = TState::Comment;
            } else if (pending_ != "-") {
                // A single "-" waits for the character after it. Anything else is no comment, and
                // a ">" already read here must end the declaration, or the text up to the next ">"
                // would be lost.
                state_ = c == '>' ? TState::Text : TState::BogusComment;
            }
            break;
        case TState::Comment:
            pending_ += c;
            // Only the last three characters are needed to recognise "-->", so a long comment
            // takes no more memory.
            if (pending_.size() > 3) pending_.erase(0, pending_.size() - 3);
            if (c == '>' && pending_.size() == 3 && pending_.compare(0, 2, "--") == 0) {
                state_ = TState::Text;
            }
            break;
        case TState::BogusComment:
            if (c == '>') state_ = TState::Text;
            break;
        case TState::Entity:
            if (c == ';') {
                state_ = TState::Text;
                Entity();
            } else if ((std::isalnum(static_cast<unsigned char>(c)) ||
                        (c == '#' && entity_.empty())) &&
                       entity_.size() < 32) {
                // A "#" is taken only as the first character, and 32 characters are the limit. In
                // "AT&T Ltd" the blank after "T" ends the attempt, "&T" goes out as text and the
                // blank is read again.
                entity_ += c;
            } else {
                // Not a reference: the "&" and what followed it are text.
                state_ = TState::Text;
                Text("&" + entity_);
                Parse(c);
            }
            break;
        case TState::RawText: {
            // Ends at "</" + the element's name, whatever the case.
            pending_ += Lower(c);
            // pending_ always holds a beginning of rawTextEnd_. On a mismatch a "<" may start the
            // end tag anew, so "<</script" is still recognised; since "<" stands only at the front
            // of rawTextEnd_, no other partial match can be lost.
            if (rawTextEnd_.compare(0, pending_.size(), pending_) != 0)
                pending_ = c == '<' ? std::string("<") : std::string();
            if (pending_ == rawTextEnd_) {
                pending_.clear();
                // The rest of the end tag is read as attributes up to its ">", and Tag then finds
                // nothing to do for this name.
                name_ = rawTextEnd_.substr(2);
                closing_ = true;
                state_ = TState::BeforeAttributeName;
            }
            break;
        }
    }
}

void TTableFSM::Entity() {
    std::optional<std::string> text = CharacterReferenceText(entity_);
    if (!text) {
        // An unknown reference is written back as it stood, with the ";" that Parse took off.
        Text("&" + entity_ + ";");
    } else if (*text == "\xC2\xA0") {
        // A spreadsheet takes a no-break space for part of a word: it is a blank here.
        Text(" ");
    } else {
        Text(*text);
    }
}

void TTableFSM::Text(std::string_view text) {
    // Line breaks count between texts: before the first and after the last they show nothing.
    if (cellHasText_ && lineBreaks_ > 0)
        Data(std::string(static_cast<std::size_t>(lineBreaks_), '\n'));
    lineBreaks_ = 0;
    cellHasText_ = true;
    Data(text);
}

void TTableFSM::CloseCell() {
    // Does nothing when no cell is open, so callers need not check first.
    if (tables_.empty() || !tables_.back().cell) return;
    tables_.back().cell = false;
    EndItem();
}

void TTableFSM::CloseRow() {
    // The cell goes first, so that its EndItem adds it to the row before EndRow writes the row.
    CloseCell();
    if (tables_.empty() || !tables_.back().row) return;
    tables_.back().row = false;
    EndRow();
}

void TTableFSM::Tag() {
    const std::string& name = name_;
    if (!closing_ && (name == "script" || name == "style")) {
        rawTextEnd_ = "</" + name;
        pending_.clear();
        state_ = TState::RawText;
        return;
    }
    if (name == "table") {
        if (!closing_) {
            // The table is pushed before StartTable and popped after EndTable, so Depth() counts
            // it in both hooks and in those of its rows and cells. A table inside a cell gets its
            // own entry and leaves the outer row and cell open.
            tables_.push_back({});
            StartTable();
        } else if (!tables_.empty()) {
            CloseRow();
            EndTable();
            tables_.pop_back();
        }
        return;
    }
    if (tables_.empty()) return;
    if (name == "tr") {
        // Start and end tag alike close the open row, which is how a row without its end tag ends.
        CloseRow();
        if (!closing_) {
            tables_.back().row = true;
            StartRow();
        }
    } else if (name == "td" || name == "th") {
        CloseCell();
        if (!closing_) {
            if (!tables_.back().row) {
                // A cell outside any row starts one, as in a browser.
                tables_.back().row = true;
                StartRow();
            }
            tables_.back().cell = true;
            lineBreaks_ = 0;
            cellHasText_ = false;
            StartItem();
        }
    } else if (name == "thead" || name == "tbody" || name == "tfoot") {
        CloseRow();
    } else if (name == "br" && InCell()) {
        ++lineBreaks_;
    }
}

void TTableFSM::Finish() {
    // A page that ends within a reference still gives its characters to the cell; any other
    // unfinished tag or comment is dropped. This must come before the tables are closed, while the
    // cell is open.
    if (state_ == TState::Entity) {
        state_ = TState::Text;
        Text("&" + entity_);
    }
    while (!tables_.empty()) {
        CloseRow();
        EndTable();
        tables_.pop_back();
    }
}

// ---- TPlaydexTable ----

void TPlaydexTable::StartTable() {
    // A table opened later is the last table so far; what came before it is not wanted.
    depth_ = Depth();
    // The cells of an enclosing row that is half read go too. After a nested table at depth 2
    // ends, Depth() is 1, so Kept() is false and the rest of the outer table adds nothing.
    rows_.clear();
    cells_.clear();
    cell_.clear();
}

void TPlaydexTable::EndRow() {
    // A row without cells gives no line, but a row with one empty cell gives an empty one.
    if (!Kept() || cells_.empty()) return;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (i > 0) rows_ += ',';
        rows_ += cells_[i];
    }
    rows_ += "\r\n";
    cells_.clear();
}

void TPlaydexTable::StartItem() {
    if (Kept()) cell_.clear();
}

void TPlaydexTable::EndItem() {
    if (Kept()) cells_.push_back(CSVField(cell_));
}

void TPlaydexTable::Data(std::string_view text) {
    if (Kept()) cell_ += text;
}

// ---- functions ----

std::string CSVField(std::string_view text) {
    std::string field;
    // The single quote is added before the quoting below, so that it stands inside the double
    // quotes: =A1,B1 becomes "'=A1,B1". The number -5 becomes '-5 as well.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        field += '\'';
    field += text;
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    quoted += '"';
    return quoted;
}

std::string exportTable(std::string_view html) {
    TPlaydexTable table;
    for (char c : html) table.Parse(c);
    table.Finish();
    // A table without rows counts as found and gives a file holding just the byte-order mark.
    if (!table.FoundTable()) throw ETableExportError(std::string(NoTablesToExport));
    return "\xEF\xBB\xBF" + table.Rows();
}

}  // namespace playdex
