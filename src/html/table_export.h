#pragma once
// The last table of a page as comma-separated values for a spreadsheet. A small state machine
// reads the page character by character and reports the parts of its tables; the exporter keeps
// the rows of the table opened last.
#include <string>
#include <string_view>
#include <vector>

#include "base/exceptions.h"

namespace playdex {

class ETableExportError : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "ETableExportError"; }
};

inline constexpr std::string_view NoTablesToExport =
    "There are no tables to export from the document.";

// The table reader. Tags are read whatever their letter case and however their attributes are
// quoted; comments, scripts and style sheets are passed over. Cells and rows whose end tag is
// left out end where the next one starts, as a browser ends them. Inside a cell, entities are
// decoded, tags dropped and a line break tag between two texts gives a line break; other text is
// passed on as it stands.
class TTableFSM {
  public:
    virtual ~TTableFSM() = default;

    void Parse(char c);
    // The page has ended: whatever it left open is closed.
    void Finish();

  protected:
    virtual void StartTable() {}
    virtual void EndTable() {}
    virtual void StartRow() {}
    virtual void EndRow() {}
    virtual void StartItem() {}
    virtual void EndItem() {}
    // Text of the open cell.
    virtual void Data(std::string_view text) {}

    // How many tables are open: 1 in a table, 2 in a table inside a cell of another.
    int Depth() const { return static_cast<int>(tables_.size()); }

  private:
    enum class TState {
        Text,
        TagOpen,
        EndTagOpen,
        TagName,
        BeforeAttributeName,
        AttributeName,
        BeforeAttributeValue,
        AttributeValueDouble,
        AttributeValueSingle,
        AttributeValueUnquoted,
        MarkupDeclaration,
        Comment,
        BogusComment,
        Entity,
        RawText,  // the inside of a script or style element
    };
    struct TOpenTable {
        bool row = false;
        bool cell = false;
    };

    void Tag();
    void Entity();
    void Text(std::string_view text);
    void CloseCell();
    void CloseRow();
    bool InCell() const { return !tables_.empty() && tables_.back().cell; }

    TState state_ = TState::Text;
    std::string name_;  // of the tag being read, in lower case
    bool closing_ = false;
    std::string entity_;
    std::string pending_;     // what a markup declaration or a raw text's end has read so far
    std::string rawTextEnd_;  // "</" + the element whose raw text is being passed over
    std::vector<TOpenTable> tables_;
    // Line break tags of the open cell not written yet, and whether it has text so far.
    int lineBreaks_ = 0;
    bool cellHasText_ = false;
};

// Writes the cells of the last table opened as comma-separated values (RFC 4180): one line per
// row that has cells, CR LF line ends, a field in double quotes (each inner quote doubled) when
// it holds a comma, a quote or a line break. A cell that begins as a formula would ("=", "+",
// "-", "@", a tab or a carriage return) starts with a single quote, so that a spreadsheet shows
// it as text and never runs it.
class TPlaydexTable : public TTableFSM {
  public:
    bool FoundTable() const { return depth_ > 0; }
    // The rows written, without the byte-order mark.
    const std::string& Rows() const { return rows_; }

  protected:
    void StartTable() override;
    void EndRow() override;
    void StartItem() override;
    void EndItem() override;
    void Data(std::string_view text) override;

  private:
    // Inside the last table opened, not in a table nested in it: a table that ends leaves this
    // depth, and only opening another comes back to it.
    bool Kept() const { return depth_ > 0 && Depth() == depth_; }

    int depth_ = 0;  // of the last table opened; 0 before any
    std::string rows_;
    std::vector<std::string> cells_;
    std::string cell_;
};

// One field of a CSV line, made inert and quoted as TPlaydexTable writes it.
std::string CSVField(std::string_view text);

// The page's last table as a UTF-8 file for a spreadsheet: a byte-order mark, then the rows.
// ETableExportError with NoTablesToExport when the page has no table.
std::string exportTable(std::string_view html);

}  // namespace playdex
