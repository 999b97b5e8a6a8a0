/*
 * Writes XML and HTML as a growing text while open_ keeps the names of the elements not yet
 * closed, innermost last. BeginTag leaves a start tag unfinished, so attributes must follow it
 * directly, before EndOpening writes the ">". Content comes next, and CloseTag takes the name for
 * the end tag from the stack. The HTML methods are built from these same steps; those that only
 * open an element, such as tr, td, table and a, leave CloseTag to the caller.
 */
#include "html/xml_stream.h"

#include <cstdio>

#include "base/comma_text.h"
#include "html/html_text.h"

namespace playdex {

namespace {

constexpr std::string_view kNoOpenTag = "XML Error - tried to close a tag when none were open";

std::string_view Trim(std::string_view text) {
    // The cast keeps the bytes of UTF-8 characters above 127 from counting as negative, and so as
    // blank, where char is signed.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// Tags inside the initial text are not put on the stack, so CloseTag cannot close them.
TXMLStream::TXMLStream(std::string_view initialText) : text_(initialText) {}

// Only forgets the innermost name and writes nothing; the caller has already written the end of
// the element.
void TXMLStream::PopTag() {
    if (open_.empty()) throw EXMLException(std::string(kNoOpenTag));
    open_.pop_back();
}

void TXMLStream::BeginTag(std::string_view name) {
    name = Trim(name);
    if (name.empty()) return;
    open_.emplace_back(name);
    Write("<");
    Write(name);
}

void TXMLStream::EndOpening() {
    Write(">");
}

void TXMLStream::Tag(std::string_view name) {
    BeginTag(name);
    EndOpening();
}

void TXMLStream::Attribute(std::string_view name, std::string_view value) {
    name = Trim(name);
    if (name.empty()) return;
    Write(" ");
    Write(name);
    Write("=\"");
    // The value is trimmed before it is escaped, and an empty one is still written as name="".
    // Data, by contrast, keeps the blanks around its text.
    Write(XMLEscape(Trim(value)));
    Write("\"");
}

void TXMLStream::OpenTag(std::string_view name, const std::vector<std::string>& attributes) {
    BeginTag(name);
    // The list alternates names and values, and a last name without a value is ignored. Writing
    // the test as i + 1 < size also keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < attributes.size(); i += 2)
        Attribute(attributes[i], attributes[i + 1]);
    EndOpening();
}

void TXMLStream::EmptyTag(std::string_view name, const std::vector<std::string>& attributes) {
    // Checked first so that a failed call writes nothing.
    if (Trim(name).empty() && open_.empty()) throw EXMLException(std::string(kNoOpenTag));
    BeginTag(name);
    for (std::size_t i = 0; i + 1 < attributes.size(); i += 2)
        Attribute(attributes[i], attributes[i + 1]);
    Write("/>");
    PopTag();
}

void TXMLStream::CloseTag() {
    // Checked before the first Write, so a failed call leaves the text unchanged. The name must
    // also be written before PopTag removes it.
    if (open_.empty()) throw EXMLException(std::string(kNoOpenTag));
    Write("</");
    Write(open_.back());
    Write(">");
    PopTag();
    // Children of the outermost element each start on a line of their own.
    if (open_.size() == 1) NextLine();
}

void TXMLStream::TagDataClose(std::string_view name, std::string_view text) {
    Tag(name);
    Data(text);
    CloseTag();
}

void TXMLStream::Data(std::string_view text) {
    Write(XMLEscape(text));
}

void TXMLStream::NextLine() {
    Write("\r\n");
}

void TXMLStream::Header() {
    Write("<?xml version=\"1.0\" ?>\r\n");
}

void TXMLStream::Stylesheet(std::string_view href) {
    Write("<?xml-stylesheet type=\"text/xsl\" href=\"");
    Write(href);
    Write("\" ?>\r\n");
}

// Both go together: names left on the stack would let CloseTag write end tags for elements no
// longer in the text. The constructor's initial text is not restored.
void TXMLStream::Clear() {
    text_.clear();
    open_.clear();
}

std::string TXMLStream::DateTime(const std::tm& value) {
    char text[64];
    // std::tm counts years from 1900 and months from 0, so tm_year 124, tm_mon 0 and tm_mday 5
    // give "2024-01-05".
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", value.tm_year + 1900,
                  value.tm_mon + 1, value.tm_mday, value.tm_hour, value.tm_min, value.tm_sec);
    return text;
}

std::string TXMLStream::DateTime(std::chrono::system_clock::time_point value) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(value);
    std::tm local{};
    localtime_r(&seconds, &local);
    return DateTime(local);
}

void TXMLStream::OpenXHTML() {
    Tag("XHTML");
}

void TXMLStream::OpenHEAD() {
    Tag("HEAD");
}

void TXMLStream::OpenBODY() {
    Tag("BODY");
}

// An empty class or id leaves its attribute out, whereas Span writes CLASS even when it is empty.
// The element stays open.
void TXMLStream::Div(std::string_view cssClass, std::string_view id) {
    BeginTag("div");
    if (!cssClass.empty()) Attribute("CLASS", cssClass);
    if (!id.empty()) Attribute("Id", id);
    EndOpening();
}

void TXMLStream::Span(std::string_view cssClass) {
    OpenTag("span", {"CLASS", std::string(cssClass)});
}

// ---- TXHTMLStream

void TXHTMLStream::img(std::string_view src, bool noBorder, std::string_view alt, int height,
                       int width) {
    BeginTag("IMG");
    Attribute("src", src);
    if (width > 0) Attribute("width", std::to_string(width));
    if (height > 0) Attribute("height", std::to_string(height));
    if (noBorder) Attribute("BORDER", "0");
    if (!Trim(alt).empty()) Attribute("alt", alt);
    Write(" />");
    // BeginTag put IMG on the stack, and the " />" has already ended the element, so the name is
    // dropped here without an end tag.
    PopTag();
}

void TXHTMLStream::br() {
    EmptyTag("BR");
}

void TXHTMLStream::b() {
    Tag("B");
}

void TXHTMLStream::nbsp() {
    // Written directly, since Data would escape the ampersand and the entity would show as text.
    Write("&nbsp;");
}

void TXHTMLStream::lines(std::string_view text) {
    const std::vector<std::string> all = SplitLines(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The break goes before each line but the first, so two lines give one BR and none trails
        // at the end.
        if (i > 0) br();
        Data(all[i]);
    }
}

void TXHTMLStream::h(int level, std::string_view text) {
    // The level goes into the tag name unchecked: 2 gives H2, and the caller keeps it within 1 to
    // 6.
    Tag("H" + std::to_string(level));
    Data(text);
    CloseTag();
}

void TXHTMLStream::ul() {
    Tag("UL");
}

void TXHTMLStream::li(std::string_view text) {
    TagDataClose("LI", text);
}

void TXHTMLStream::tr() {
    Tag("TR");
}

void TXHTMLStream::td() {
    Tag("TD");
}

void TXHTMLStream::tdWidth(std::string_view cssClass, int percent) {
    OpenTag("TD", {"CLASS", std::string(cssClass), "WIDTH", std::to_string(percent) + "%", "VALIGN",
                   "TOP"});
}

void TXHTMLStream::tdClass(std::string_view cssClass) {
    if (Trim(cssClass).empty())
        Tag("TD");
    else
        OpenTag("TD", {"CLASS", std::string(cssClass)});
}

// Columns come before rows here, the reverse of StartItemSpan in THTMLTable. Spans of 1 or less
// and left alignment are not written, as they are what a cell has by default, while VALIGN is
// written for each of the four values. The cell stays open for its content.
void TXHTMLStream::tdAlign(THAlign h, TVAlign v, std::string_view cssClass, std::string_view width,
                           int columns, int rows) {
    BeginTag("TD");
    if (rows > 1) Attribute("ROWSPAN", std::to_string(rows));
    if (columns > 1) Attribute("COLSPAN", std::to_string(columns));
    if (h == THAlign::Center) Attribute("ALIGN", "CENTER");
    if (h == THAlign::Right) Attribute("ALIGN", "RIGHT");
    switch (v) {
        case TVAlign::Top:
            Attribute("VALIGN", "TOP");
            break;
        case TVAlign::Middle:
            Attribute("VALIGN", "MIDDLE");
            break;
        case TVAlign::Bottom:
            Attribute("VALIGN", "BOTTOM");
            break;
        case TVAlign::Baseline:
            Attribute("VALIGN", "BASELINE");
            break;
    }
    if (!cssClass.empty()) Attribute("CLASS", cssClass);
    if (!width.empty()) Attribute("WIDTH", width);
    EndOpening();
}

void TXHTMLStream::table(int percent, std::string_view cssClass) {
    BeginTag("TABLE");
    if (!Trim(cssClass).empty()) Attribute("CLASS", cssClass);
    // A percentage outside 1 to 100 writes no WIDTH, so 0 can be passed to leave the width to the
    // browser.
    if (percent > 0 && percent <= 100) Attribute("WIDTH", std::to_string(percent) + "%");
    EndOpening();
}

void TXHTMLStream::a(std::string_view href) {
    OpenTag("A", {"HREF", std::string(href)});
}

}  // namespace playdex
