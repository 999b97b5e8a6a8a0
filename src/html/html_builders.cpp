/*
 * Builds HTML pages as text by appending fragments to a buffer. The basic source offers links,
 * images and styled text; tables add cells that follow a list of columns, forms add input fields,
 * and the generator adds the head and body around them and takes in finished tables and forms.
 * Text mostly goes in as markup, so callers escape plain text first. Start and End calls have to
 * be paired in nesting order by the caller, and columns must be added before the rows that are to
 * use their alignment.
 */
#include "html/html_builders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/comma_text.h"
#include "base/local_time.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/resources.h"
#include "html/html_text.h"

namespace playdex {

// The address is escaped for its place inside the attribute, while html is taken as finished
// markup. A caller with a plain text caption has to escape it first.
std::string LinkHTML(std::string_view address, std::string_view html) {
    return "<a href=\"" + HTMLEscape(address) + "\">" + std::string(html) + "</a>";
}

namespace fs = std::filesystem;

namespace {

char Upper(char c) {
    // toupper is only defined for values of unsigned char, so a byte beyond ASCII must not reach
    // it as a negative number.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), Upper);
    return result;
}

// Relative picture names are the program's own pictures.
fs::path ResolveImagePath(std::string_view file) {
    fs::path path(file);
    return path.is_absolute() ? path : Program().folders.programImages / path;
}

// The served address of an existing file, or empty when the page cannot show it.
std::string ServedImageURL(const fs::path& path) {
    std::error_code ec;
    // The error_code form makes a failed lookup, such as an unreadable folder, count as "no such
    // file" instead of raising in the middle of a page.
    if (!fs::is_regular_file(path, ec)) return {};
    return FileURL(path);
}

const std::string& PlaydexStyleSheet() {
    // The resource is looked up on the first call only and the text kept for the rest of the run.
    // A missing resource is kept as an empty style sheet.
    static const std::string css = [] {
        const auto text = FindResource("PLAYDEX_CSS");
        return text ? std::string(*text) : std::string();
    }();
    return css;
}

}  // namespace

std::string_view AlignWord(THAlign align) {
    switch (align) {
        case THAlign::Center:
            return "center";
        case THAlign::Right:
            return "right";
        default:
            return "left";
    }
}

std::string_view AlignWord(TVAlign align) {
    switch (align) {
        case TVAlign::Middle:
            return "middle";
        case TVAlign::Bottom:
            return "bottom";
        case TVAlign::Baseline:
            return "baseline";
        default:
            return "top";
    }
}

// ---- THTMLSource

THTMLSource::THTMLSource() {
    Init();
}

void THTMLSource::Clear() {
    buffer_.Clear();
}

void THTMLSource::Append(std::string_view text) {
    buffer_.Append(text);
}

// The address goes in as given, unlike in LinkHTML, so the caller escapes it. Whatever is appended
// before EndLink becomes the content of the link.
void THTMLSource::StartLink(std::string_view href) {
    Append("<a href=\"");
    Append(href);
    Append("\">");
}

void THTMLSource::EndLink() {
    Append("</a>");
}

void THTMLSource::AddLink(std::string_view href, std::string_view text) {
    StartLink(href);
    Append(text);
    EndLink();
}

void THTMLSource::AddAttribute(std::string_view name, std::string_view value) {
    Append(" ");
    Append(name);
    Append("=\"");
    Append(value);
    Append("\"");
}

void THTMLSource::AddAttribute(std::string_view name, int value) {
    AddAttribute(name, std::to_string(value));
}

void THTMLSource::AddImage(std::string_view file, bool bordered) {
    AddImageFull(file, bordered, "", 0, 0);
}

void THTMLSource::AddImageSized(std::string_view file, bool bordered, int height, int width) {
    AddImageFull(file, bordered, "", height, width);
}

// Writes the picture only when its file exists. Note the order of the sizes, height before width,
// which AddImageSized shares; two swapped numbers would still compile.
void THTMLSource::AddImageFull(std::string_view file, bool bordered, std::string_view alt,
                               int height, int width) {
    const fs::path path = ResolveImagePath(file);
    const std::string url = ServedImageURL(path);
    // A missing picture never leaves a broken image in the page: its alt text stands in for it in
    // small italics, or, without alt text, only the log tells of it.
    if (url.empty()) {
        if (!alt.empty()) {
            Append("<small><i>");
            Append(alt);
            Append("</i></small>");
        } else {
            Logger().warn("Cannot find image " + path.string());
        }
        return;
    }
    Append("<img src=\"");
    Append(url);
    Append("\"");
    // A size of zero or less leaves the attribute out, so the browser uses the picture's own size.
    // With just one of the two given it scales the other to match.
    if (width > 0) AddAttribute("width", width);
    if (height > 0) AddAttribute("height", height);
    if (!alt.empty()) AddAttribute("alt", alt);
    if (!bordered) AddAttribute("border", "0");
    Append(" />");
}

// Style 1 is bold and style 2 an error block; any other number writes the text without decoration.
void THTMLSource::AddTextWithStyle(std::string_view text, int style) {
    switch (style) {
        case 1:
            Append("<b>");
            Append(text);
            Append("</b>");
            break;
        case 2:
            Append("<div class=\"error\">");
            Append(text);
            Append("</div>");
            break;
        default:
            Append(text);
    }
}

// Each line gets a break after it, the last one included, so following content starts on a new
// line.
void THTMLSource::AddMultiLine(std::string_view text) {
    for (const auto& line : SplitLines(text)) {
        Append(line);
        Append("<br/>");
    }
}

void THTMLSource::AddParagraph(std::string_view text) {
    Append("<p>");
    Append(text);
    Append("</p>");
}

void THTMLSource::AddHeading(std::string_view text, int) {
    Append("<center><font size=\"+2\" color=\"#003366\"><b>");
    Append(text);
    Append("</b></font></center><br/>");
}

void THTMLSource::PrintOn() {
    Append(kPrintOnMarker);
}

void THTMLSource::PrintOff() {
    Append(kPrintOffMarker);
}

void THTMLSource::InsertDocument(const THTMLSource& other) {
    buffer_.CopyFrom(other.buffer_);
}

// Replaces each occurrence without regard to case. In "Hi NAME, name", replacing "name" by "Bo"
// finds matches at 3 and 9 and gives "Hi Bo, Bo".
void THTMLSource::Replace(std::string_view oldText, std::string_view newText) {
    // An empty search text would match at the same position again and again, and the loop below
    // would not end.
    if (oldText.empty()) return;
    const std::string& text = buffer_.GetText();
    // Upper-casing works byte by byte and keeps the length, so a position found in the upper-case
    // copy is valid in the original text.
    const std::string upperText = UpperCase(text);
    const std::string upperOld = UpperCase(oldText);
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = upperText.find(upperOld); at != std::string::npos;
         at = upperText.find(upperOld, start)) {
        result.append(text, start, at - start);
        result.append(newText);
        // The search goes on behind the match in the old text, so inserted text is not searched
        // again and may itself contain the old text.
        start = at + upperOld.size();
    }
    result.append(text, start, std::string::npos);
    // The result must be complete before this, because the text it was cut from may be the
    // buffer's own.
    buffer_.Clear();
    buffer_.Append(result);
}

// ---- THTMLTable

THTMLTable::THTMLTable() {
    // While the base constructor runs, its call of Init cannot reach the table's version, so the
    // table has to call its own here to set its fields.
    Init();
}

void THTMLTable::Init() {
    Border = 0;
    // In the padding, spacing and width fields a negative number means "write no attribute", while
    // 0 is a real value and is written.
    CellPadding = -1;
    CellSpacing = 16;
    WidthPercent = -1;
    Centred = true;
    Columns.clear();
    ColumnIndex = 0;
}

// Drops the text and the columns but keeps border, spacing, width and centring, so a reused table
// needs its columns added again and looks the same otherwise.
void THTMLTable::Clear() {
    THTMLSource::Clear();
    Columns.clear();
}

// With the values from Init this opens a centred table with border 0 and cell spacing 16 and
// writes neither padding nor width.
void THTMLTable::StartTableWith(std::string_view cssClass) {
    if (Centred) Append("<center>");
    Append("<table border=\"" + std::to_string(Border) + "\"");
    if (CellPadding >= 0) Append(" CELLPADDING=" + std::to_string(CellPadding));
    if (CellSpacing >= 0) Append(" CELLSPACING=" + std::to_string(CellSpacing));
    if (WidthPercent >= 0) Append(" WIDTH = \"" + std::to_string(WidthPercent) + "%\"");
    if (!cssClass.empty()) {
        Append(" class=\"");
        Append(cssClass);
        Append("\"");
    }
    Append(">");
}

void THTMLTable::StartTable() {
    StartTableWith("");
}

void THTMLTable::StartTableClass(std::string_view cssClass) {
    StartTableWith(cssClass);
}

void THTMLTable::EndTable() {
    Append("</table>");
    // Centred is read again here, so it must not change between the start and the end of a table,
    // or the centring tags no longer pair.
    if (Centred) Append("</center>");
}

void THTMLTable::AddColumn(std::string_view heading, THAlign alignment) {
    // Columns beyond the limit are dropped without a message; their cells are still written, just
    // without an alignment of their own.
    if (static_cast<int>(Columns.size()) >= kMaxColumns) return;
    Columns.push_back({alignment, std::string(heading)});
}

// The headings pass through StartItem like ordinary cells, so each takes the alignment of its own
// column.
void THTMLTable::AddHeadings() {
    Append("<b>");
    StartRow();
    for (const auto& column : Columns) AddItemFormatted("<b>", column.heading, "</b>");
    EndRow();
    Append("</b>");
}

void THTMLTable::StartRow() {
    Append("<tr VALIGN=\"top\">");
    // Cells find their column by counting from here, so a row begun without StartRow would carry
    // on with the count of the row before.
    ColumnIndex = 0;
}

void THTMLTable::EndRow() {
    Append("</tr>");
}

void THTMLTable::AppendColumnAlign() {
    // A row may have more cells than there are columns, or the table no columns at all; such cells
    // are written without an alignment.
    if (ColumnIndex < 0 || ColumnIndex >= static_cast<int>(Columns.size())) return;
    switch (Columns[ColumnIndex].alignment) {
        case THAlign::Center:
            Append(" ALIGN=\"CENTER\"");
            break;
        case THAlign::Right:
            Append(" ALIGN=\"RIGHT\"");
            break;
        // Left is what browsers use for a plain cell, so nothing needs to be written for it.
        default:
            break;
    }
}

void THTMLTable::StartItem() {
    Append("<td");
    AppendColumnAlign();
    Append(">");
}

void THTMLTable::StartItemAlign(THAlign h, TVAlign v) {
    Append("<td ALIGN=\"");
    Append(AlignWord(h));
    Append("\" VALIGN=\"");
    Append(AlignWord(v));
    Append("\">");
}

void THTMLTable::StartItemSpan(int rows, int columns) {
    Append("<td");
    AppendColumnAlign();
    // Here a span of 1 is written out and only zero or less is left out, whereas StartItemCol
    // leaves out 1 as well.
    if (rows > 0) Append(" ROWSPAN = " + std::to_string(rows));
    if (columns > 0) Append(" COLSPAN = " + std::to_string(columns));
    Append(">");
}

// Takes its alignment from the arguments and not from the column list, so it also works in a table
// without columns.
void THTMLTable::StartItemCol(int rows, int columns, std::string_view colour, TVAlign v,
                              THAlign h) {
    Append("<td ALIGN=\"");
    Append(AlignWord(h));
    Append("\" VALIGN=\"");
    Append(AlignWord(v));
    Append("\"");
    if (rows > 1) AddAttribute("ROWSPAN", rows);
    if (columns > 1) AddAttribute("COLSPAN", columns);
    // The colour is compared in upper case, so "ffffff" counts as white too and is left out, as an
    // empty one is. Other colours are written exactly as given.
    const std::string upper = UpperCase(colour);
    if (!upper.empty() && upper != "FFFFFF") AddAttribute("bgcolor", colour);
    Append(">");
}

void THTMLTable::EndItem() {
    Append("</td>");
    // The cap keeps the count at most one past the last possible column, which AppendColumnAlign
    // treats as having no alignment.
    ColumnIndex = std::min(ColumnIndex + 1, kMaxColumns);
}

void THTMLTable::AddItem(std::string_view text) {
    StartItem();
    Append(text);
    EndItem();
}

// Sets up columns for records shown as pairs of label and value: a count of 4 gives right, left,
// right, left. From the fourth column on all are left-aligned. This pattern holds only if the list
// was empty before, since the columns are added at its end.
void THTMLTable::AddRecordColumns(int count) {
    for (int column = 0; column < count; ++column)
        AddColumn("", column == 0 || column == 2 ? THAlign::Right : THAlign::Left);
}

// Aligns right and top by itself, so labels look the same whether or not the table has record
// columns.
void THTMLTable::AddLabel(std::string_view html, bool bold) {
    AddItemAlign(bold ? "<b>" + std::string(html) + "</b>" : std::string(html), THAlign::Right,
                 TVAlign::Top);
}

// The empty first cell keeps the buttons out of the label column and puts them under the fields.
// The text before is written once and the text between only between two buttons, so three buttons
// get two separators.
void THTMLForm::AddButtonRow(std::initializer_list<std::string_view> buttons, int span,
                              std::string_view before, std::string_view between) {
    StartRow();
    AddItem("");
    if (span > 1)
        StartItemSpan(1, span);
    else
        StartItem();
    Append(before);
    bool first = true;
    for (std::string_view caption : buttons) {
        if (!first) Append(between);
        AddButton(caption);
        first = false;
    }
    EndItem();
    EndRow();
}

// Ends through EndItem, so the column count moves on and a later plain cell in the row still finds
// its own column.
void THTMLTable::AddItemAlign(std::string_view text, THAlign h, TVAlign v) {
    StartItemAlign(h, v);
    Append(text);
    EndItem();
}

void THTMLTable::AddItemSpan(std::string_view text, int rows, int columns) {
    StartItemSpan(rows, columns);
    Append(text);
    EndItem();
}

void THTMLTable::AddItemFormatted(std::string_view before, std::string_view text,
                                  std::string_view after) {
    StartItem();
    Append(before);
    Append(text);
    Append(after);
    EndItem();
}

void THTMLTable::AddTotalItem(std::string_view text) {
    AddItemFormatted("<b>", text, "</b>");
}

void THTMLTable::AddItemHeading(std::string_view text) {
    Append("<TH  bgcolor=\"CCCCFF\">");
    Append(text);
    Append("</TH>");
}

// A whole row in one call; label and value take the alignments of the first and second column, if
// there are any.
void THTMLTable::AddSimpleRow(std::string_view label, std::string_view value) {
    StartRow();
    AddItemFormatted("<b>", label, "</b>");
    AddItem(value);
    EndRow();
}

void THTMLTable::AddBulletList(const std::vector<std::string>& items) {
    // An empty list writes nothing at all, so the page shows no gap for it.
    if (items.empty()) return;
    Append("<ul>");
    for (const auto& item : items) {
        // The item is left without an end tag, which HTML allows: the next item or the end of the
        // list closes it.
        Append("<li>");
        Append(item);
    }
    Append("</ul>");
}

void THTMLTable::AddBulletText(std::string_view text) {
    AddBulletList(SplitLines(text));
}

// ---- THTMLForm

void THTMLForm::StartForm() {
    Append("<FORM ACTION=\"post\">");
}

void THTMLForm::EndForm() {
    Append("</FORM>");
}

// Without a value attribute a ticked box is submitted as "on", and an unticked box is not
// submitted at all. The receiver therefore has to ask whether the field is there.
void THTMLForm::AddCheckBox(std::string_view name, bool checked) {
    Append(" <input type=\"CHECKBOX\" name=\"");
    Append(name);
    Append("\"");
    if (checked) Append(" CHECKED");
    Append(" />");
}

void THTMLForm::AddTextEntry(std::string_view name, std::string_view value, int length,
                             bool focused) {
    std::string quoted(value);
    // The value stands between double quotes, so a double quote inside it would end it early. Each
    // one becomes a single quote, and the form sends the text back in that changed form.
    std::replace(quoted.begin(), quoted.end(), '"', '\'');
    Append(" <input type=\"text\" name=\"");
    Append(name);
    Append("\" value=\"");
    Append(quoted);
    Append("\"");
    // The box is one character wider than the longest entry: length 20 gives maxlength 20 and size
    // 21. Zero or less sets no limit and leaves the width to the browser.
    if (length > 0) {
        Append(" maxlength=\"" + std::to_string(length) + "\"");
        Append(" size=\"" + std::to_string(length + 1) + "\"");
    }
    if (focused) Append(" autofocus");
    Append(" />");
}

// Separates the visible width from the longest entry, for boxes that scroll. The value is written
// unchanged here, so the caller must have escaped it, as AppHeader does.
void THTMLForm::AddTextEntrySize(std::string_view name, std::string_view value, int size,
                                 int length, bool focused) {
    Append(" <input type=\"text\" name=\"");
    Append(name);
    Append("\" value=\"");
    Append(value);
    Append("\"");
    if (length > 0) Append(" maxlength=\"" + std::to_string(length) + "\"");
    if (size > 0) Append(" size=\"" + std::to_string(size + 1) + "\"");
    if (focused) Append(" autofocus");
    Append(" />");
}

void THTMLForm::AddRadioList(std::string_view name, std::string_view selected,
                             const std::vector<std::string>& items) {
    if (items.empty()) return;
    Append("<menu>");
    for (const auto& item : items) {
        Append("<input type=\"radio\" name=\"");
        Append(name);
        Append("\" VALUE = \"");
        Append(item);
        Append("\"");
        // Each item is both the label and the submitted value, and the comparison is exact: a
        // selection that differs in case or blanks leaves all buttons unmarked.
        if (item == selected) Append(" checked");
        Append(" > ");
        Append(item);
        Append("</input><br/>");
    }
    Append("<br/></menu>");
}

void THTMLForm::AddRadioListComma(std::string_view name, std::string_view selected,
                                  std::string_view commaText) {
    AddRadioList(name, selected, SplitCommaText(commaText));
}

// The value must already be fit for a quoted attribute, since it is written as it stands.
void THTMLForm::AddHidden(std::string_view name, std::string_view value) {
    Append("<INPUT TYPE=\"HIDDEN\" NAME=\"");
    Append(name);
    Append("\" VALUE=\"");
    Append(value);
    Append("\" />");
}

void THTMLForm::AddMemoEntry(std::string_view name, std::string_view text, int rows, int columns) {
    Append("<textarea name=\"");
    Append(name);
    Append("\"");
    if (columns > 0) Append(" cols=\"" + std::to_string(columns) + "\"");
    if (rows > 0) Append(" rows=\"" + std::to_string(rows) + "\"");
    AddAttribute("wrap", "soft");
    // The text follows the start tag directly, because blanks or indentation between the tags
    // would become part of the entry.
    Append(">");
    Append(text);
    Append("</textarea>");
}

void THTMLForm::AddComboBox(std::string_view name, std::string_view selected,
                            const std::vector<std::string>& items) {
    if (items.empty()) return;
    Append("<select name=\"");
    Append(name);
    Append("\" size=\"1\">");
    for (const std::string& item : items) {
        // An item may be "shown=value". For "Red=3" the page shows Red, and a selection of either
        // "3" or "Red" marks it. No value attribute is written, so the form submits the shown
        // text. An item without "=" serves as both parts.
        const std::size_t equals = item.find('=');
        const std::string_view whole(item);
        const std::string_view shown = whole.substr(0, equals);
        const std::string_view value =
            equals == std::string::npos ? whole : whole.substr(equals + 1);
        // An item such as "=3" has nothing to show and is left out of the list.
        if (shown.empty()) continue;
        Append("<option");
        if (value == selected || shown == selected) Append(" selected");
        Append(">");
        Append(shown);
        Append("</option>");
    }
    Append("</select>");
}

void THTMLForm::AddComboBoxComma(std::string_view name, std::string_view selected,
                                 std::string_view commaText) {
    AddComboBox(name, selected, SplitCommaText(commaText));
}

void THTMLForm::AddListBox(std::string_view name, std::string_view selected, int rows,
                           const std::vector<std::string>& items) {
    if (items.empty()) return;
    const int count = static_cast<int>(items.size());
    // The height is kept between 1 and the number of items: 8 rows asked for 3 items gives 3, and
    // 0 means show them all. Unlike in the combo box, an "=" in an item has no special meaning.
    if (rows <= 0 || rows > count) rows = count;
    Append("<select name=\"");
    Append(name);
    Append("\" size=\"" + std::to_string(rows) + "\">");
    for (const auto& item : items) {
        Append("<option");
        if (item == selected) Append(" selected");
        Append(">");
        Append(item);
        Append("</option>");
    }
    Append("</select>");
}

void THTMLForm::AddListBoxComma(std::string_view name, std::string_view selected,
                                std::string_view commaText) {
    const std::vector<std::string> items = SplitCommaText(commaText);
    // Shows up to ten items and lets longer lists scroll: 4 items give 4 rows, 25 give 10.
    AddListBox(name, selected, std::min(static_cast<int>(items.size()), 10), items);
}

void THTMLForm::StartButtons() {
    Append("<td align=\"RIGHT\">");
}

void THTMLForm::EndButtons() {}

// All these buttons share the field name "button", and the one pressed sends its caption as the
// value. Changing a caption therefore changes what the receiving code has to compare with.
void THTMLForm::AddButton(std::string_view caption) {
    Append("<input type=\"submit\" value=\"");
    Append(caption);
    Append("\" name=\"button\" />");
}

// Submits just like AddButton, but the negative tab index makes the Tab key pass over it, so the
// keyboard goes from field to field.
void THTMLForm::AddSideButton(std::string_view caption) {
    Append("<input type=\"submit\" value=\"");
    Append(caption);
    Append("\" name=\"button\" tabindex=\"-1\" />");
}

// ---- THTMLGenerator

void THTMLGenerator::StartDoc() {
    Append("<html>");
}

void THTMLGenerator::EndDoc() {
    Append("</html>");
}

void THTMLGenerator::AddHead(std::string_view title) {
    AddHeadStyle(title, "");
}

void THTMLGenerator::AddHeadStyle(std::string_view title, std::string_view extraStyle) {
    Append("<head>");
    if (!title.empty()) {
        Append("<title>");
        Append(title);
        Append("</title>");
    }
    AddMetaName("Creation-Date", NowText());
    AddMetaName("Author", "Lendora - toy library software");
    Append("<style>\r\nbody, td, p {font-family: ");
    // There may be no user settings, and then the font falls back to Tahoma. A user font of Arial
    // gives the family list Arial, Tahoma, sans-serif.
    const auto& user = Program().userConfig;
    Append(user ? user->FontName : std::string("Tahoma"));
    Append(", Tahoma, sans-serif; } \r\n");
    // Order matters: between rules of equal weight the later one wins, so the program's style
    // sheet can override the font rule above, and the page's extra style can override both.
    Append(PlaydexStyleSheet());
    Append("\r\n");
    Append(extraStyle);
    Append("\r\n</style></head>");
}

void THTMLGenerator::AddMetaName(std::string_view name, std::string_view content) {
    Append("<meta  name=\"");
    Append(name);
    Append("\" content = \"");
    Append(content);
    Append("\" />");
}

void THTMLGenerator::AddMetaEquiv(std::string_view name, std::string_view content) {
    Append("<meta  http-equiv=\"");
    Append(name);
    Append("\" content = \"");
    Append(content);
    Append("\" />");
}

void THTMLGenerator::StartBody() {
    Append("<BODY");
    if (!Background.empty()) {
        // The background is found in the same way as other pictures. If its file is missing, the
        // body is opened without one and the page still shows.
        const std::string url = ServedImageURL(ResolveImagePath(Background));
        if (!url.empty()) AddAttribute("background", url);
    }
    Append(">");
}

void THTMLGenerator::EndBody() {
    Append("</BODY>");
}

void THTMLGenerator::AddLine(std::string_view text) {
    Append(text);
    Append("<br/>");
}

void THTMLGenerator::AddLines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) AddLine(line);
}

void THTMLGenerator::AddParagraphs(const std::vector<std::string>& lines) {
    for (const auto& line : lines) AddParagraph(line);
}

void THTMLGenerator::AddLi(std::string_view text) {
    Append("<li>");
    Append(text);
    Append("</li>");
}

void THTMLGenerator::AddComment(std::string_view text) {
    Append("<!-- ");
    Append(text);
    Append(" -->");
}

void THTMLGenerator::AddTable(const THTMLTable& table) {
    InsertDocument(table);
}

void THTMLGenerator::AddForm(const THTMLForm& form) {
    InsertDocument(form);
}

// ---- AppHeader

std::string AppHeader(std::string_view searchText) {
    // The form object serves only as a text builder here; its finished text is returned for the
    // caller to put into a page.
    THTMLForm form;
    form.Centred = true;
    form.Append("<div class=\"appheader\"><table width=\"100%\" cellpadding=\"4\" ><tr>");
    form.StartItemAlign(THAlign::Left, TVAlign::Bottom);
    form.Append("<p class=\"playdexLogo\" style=\"font-size: 150%\"> ");
    // Each letter gets a class of its own, "colP" for the first and "colL" for the second, so that
    // a style sheet can style the letters one by one.
    for (char letter : std::string_view("playdex")) {
        form.Append("<span class=\"col");
        form.Append(std::string(1, Upper(letter)));
        form.Append("\">");
        form.Append(std::string(1, letter));
        form.Append("</span>");
    }
    form.Append(" </p>");
    form.EndItem();
    // Both cells name their alignment themselves, since this table has no column list to take it
    // from.
    form.StartItemAlign(THAlign::Right, TVAlign::Top);
    form.Append("<small>Search:&nbsp;</small>");
    // The search box echoes what was typed, so it is escaped here rather than by every screen.
    form.AddTextEntrySize("SearchText", HTMLEscape(searchText), 10, 50);
    form.Append("&nbsp;");
    form.AddButton("Search");
    form.EndItem();
    form.EndRow();
    form.EndTable();
    form.Append("</div>");
    return form.GetText();
}

}  // namespace playdex
