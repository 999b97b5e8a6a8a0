#pragma once
// The page builders of the screens: each appends fixed pieces of markup to its text. They check
// no structure and escape nothing; callers escape user data with the functions of html_text.h.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace playdex {

// A link as text, for a table cell: the address escaped, `html` written as it stands.
std::string LinkHTML(std::string_view address, std::string_view html);

// One in-memory text that only grows until cleared.
class TStringBuffer {
  public:
    void Append(std::string_view text) { text_.append(text); }
    void Clear() { text_.clear(); }
    void CopyFrom(const TStringBuffer& other) { text_.append(other.text_); }
    const std::string& GetText() const { return text_; }

  private:
    std::string text_;
};

enum class THAlign { Left, Center, Right };
enum class TVAlign { Top, Middle, Bottom, Baseline };

// The word written for an alignment: "left", "center", "right"; "top", "middle", "bottom",
// "baseline".
std::string_view AlignWord(THAlign align);
std::string_view AlignWord(TVAlign align);

class THTMLSource {
  public:
    THTMLSource();
    virtual ~THTMLSource() = default;
    THTMLSource(const THTMLSource&) = default;
    THTMLSource& operator=(const THTMLSource&) = default;

    virtual void Clear();

    void Append(std::string_view text);
    const std::string& GetText() const { return buffer_.GetText(); }

    void StartLink(std::string_view href);
    void EndLink();
    void AddLink(std::string_view href, std::string_view text);
    void AddAttribute(std::string_view name, std::string_view value);
    void AddAttribute(std::string_view name, int value);

    // A relative file name is taken inside the program's images folder. A file that is missing
    // or not served by the program leaves the alt text in small italics, or nothing.
    void AddImage(std::string_view file, bool bordered);
    void AddImageSized(std::string_view file, bool bordered, int height, int width);
    void AddImageFull(std::string_view file, bool bordered, std::string_view alt, int height,
                      int width);

    // Style 1 is bold, style 2 an error box; any other the bare text.
    void AddTextWithStyle(std::string_view text, int style);
    void AddMultiLine(std::string_view text);
    void AddParagraph(std::string_view text);
    void AddHeading(std::string_view text, int level);
    void PrintOn();
    void PrintOff();

    void InsertDocument(const THTMLSource& other);
    // Every occurrence of `oldText`, compared without regard to case, becomes `newText`.
    void Replace(std::string_view oldText, std::string_view newText);

  protected:
    // Sets the builder's settings. Virtual calls do not reach a derived class while it is being
    // constructed, so each class that overrides Init calls it from its own constructor.
    virtual void Init() {}

    TStringBuffer buffer_;
};

class THTMLTable : public THTMLSource {
  public:
    static constexpr int kMaxColumns = 16;

    struct TColumn {
        THAlign alignment = THAlign::Left;
        std::string heading;
    };

    THTMLTable();

    // Also forgets the columns; the settings stay.
    void Clear() override;

    void StartTable();
    void StartTableClass(std::string_view cssClass);
    void EndTable();
    // Ignored once there are kMaxColumns columns.
    void AddColumn(std::string_view heading, THAlign alignment);
    // The columns of a record's table: label and value, label and value (the labels right-
    // aligned), then any more left-aligned.
    void AddRecordColumns(int count);
    void AddHeadings();
    void StartRow();
    void EndRow();
    void StartItem();
    void StartItemAlign(THAlign h, TVAlign v);
    void StartItemSpan(int rows, int columns);
    void StartItemCol(int rows, int columns, std::string_view colour, TVAlign v, THAlign h);
    void EndItem();
    void AddItem(std::string_view text);
    void AddItemAlign(std::string_view text, THAlign h, TVAlign v);
    // The label of a record's row: right-aligned at the top of the row, in bold when asked.
    void AddLabel(std::string_view html, bool bold = false);
    void AddItemSpan(std::string_view text, int rows, int columns);
    void AddItemFormatted(std::string_view before, std::string_view text, std::string_view after);
    void AddTotalItem(std::string_view text);
    void AddItemHeading(std::string_view text);
    void AddSimpleRow(std::string_view label, std::string_view value);
    void AddBulletList(const std::vector<std::string>& items);
    // One item per line of the text.
    void AddBulletText(std::string_view text);

    int Border = 0;
    int CellPadding = -1;   // not written when negative
    int CellSpacing = 16;   // not written when negative
    int WidthPercent = -1;  // not written when negative
    bool Centred = true;
    std::vector<TColumn> Columns;
    int ColumnIndex = 0;  // column of the next cell

  protected:
    void Init() override;

  private:
    void StartTableWith(std::string_view cssClass);
    void AppendColumnAlign();
};

class THTMLForm : public THTMLTable {
  public:
    void StartForm();
    void EndForm();
    void AddCheckBox(std::string_view name, bool checked);
    // Double quotes in the value become single quotes. `focused` gives the entry the focus when
    // the page opens.
    void AddTextEntry(std::string_view name, std::string_view value, int length,
                      bool focused = false);
    // `focused` gives the entry the focus when the page opens.
    void AddTextEntrySize(std::string_view name, std::string_view value, int size, int length,
                          bool focused = false);
    void AddRadioList(std::string_view name, std::string_view selected,
                      const std::vector<std::string>& items);
    void AddRadioListComma(std::string_view name, std::string_view selected,
                           std::string_view commaText);
    void AddHidden(std::string_view name, std::string_view value);
    void AddMemoEntry(std::string_view name, std::string_view text, int rows, int columns);
    // An item "name=value" shows the name and is selected by either; the name is submitted.
    void AddComboBox(std::string_view name, std::string_view selected,
                     const std::vector<std::string>& items);
    void AddComboBoxComma(std::string_view name, std::string_view selected,
                          std::string_view commaText);
    // Rows out of range become the item count.
    void AddListBox(std::string_view name, std::string_view selected, int rows,
                    const std::vector<std::string>& items);
    // As many rows as items, at most 10.
    void AddListBoxComma(std::string_view name, std::string_view selected,
                         std::string_view commaText);
    void StartButtons();
    void EndButtons();
    // Every button is submitted under the name "button".
    void AddButton(std::string_view caption);
    // The row of buttons under a record's table: an empty label cell, then a cell (spanning
    // `span` columns when above 1) holding `before` and the buttons, `between` each two.
    void AddButtonRow(std::initializer_list<std::string_view> buttons, int span = 1,
                      std::string_view before = "", std::string_view between = " ");
    // A button that Tab passes over, beside an entry (a "Find..." button), so that Tab goes from
    // one entry to the next.
    void AddSideButton(std::string_view caption);
};

class THTMLGenerator : public THTMLForm {
  public:
    void StartDoc();
    void EndDoc();
    void AddHead(std::string_view title);
    void AddHeadStyle(std::string_view title, std::string_view extraStyle);
    void AddMetaName(std::string_view name, std::string_view content);
    void AddMetaEquiv(std::string_view name, std::string_view content);
    void StartBody();
    void EndBody();
    void AddLine(std::string_view text);
    void AddLines(const std::vector<std::string>& lines);
    void AddParagraphs(const std::vector<std::string>& lines);
    void AddLi(std::string_view text);
    void AddComment(std::string_view text);
    void AddTable(const THTMLTable& table);
    void AddForm(const THTMLForm& form);

    // Picture behind the page; a relative name is taken inside the program's images folder.
    std::string Background;
};

// The builder every screen writes its page with.
class THTMLDocument : public THTMLGenerator {};

// The banner at the top of most screen pages: the logo and a search box of its own holding the
// plain (unescaped) search text.
std::string AppHeader(std::string_view searchText);

}  // namespace playdex
