#pragma once
// A tag writer that remembers which tags are open, so closing needs no name. All text and
// attribute values go through XMLEscape.
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "html/html_builders.h"

namespace playdex {

class EXMLException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TXMLStream {
  public:
    explicit TXMLStream(std::string_view initialText = "");
    virtual ~TXMLStream() = default;

    const std::string& GetText() const { return text_; }
    // Names of the open tags, outermost first.
    const std::vector<std::string>& OpenTags() const { return open_; }

    // Writes "<" + the trimmed name and remembers it; a blank name writes nothing.
    void BeginTag(std::string_view name);
    void EndOpening();
    void Tag(std::string_view name);
    // A blank (trimmed) name writes nothing.
    void Attribute(std::string_view name, std::string_view value);
    // `attributes` is a flat list of names and values.
    void OpenTag(std::string_view name, const std::vector<std::string>& attributes = {});
    void EmptyTag(std::string_view name, const std::vector<std::string>& attributes = {});
    // Closes the innermost open tag; a line break follows when one tag is left open.
    void CloseTag();
    void TagDataClose(std::string_view name, std::string_view text);
    void Data(std::string_view text);
    void NextLine();
    void Header();
    void Stylesheet(std::string_view href);
    void Clear();

    // "yyyy-mm-ddThh:nn:ssZ" from the local time as it stands; the zone is not converted.
    static std::string DateTime(const std::tm& value);
    static std::string DateTime(std::chrono::system_clock::time_point value);

    void OpenXHTML();
    void OpenHEAD();
    void OpenBODY();
    void Div(std::string_view cssClass, std::string_view id = "");
    // Markup the program made itself (log rows, style text), written as it stands.
    void Raw(std::string_view markup) { Write(markup); }
    void Span(std::string_view cssClass);

  protected:
    void Write(std::string_view text) { text_.append(text); }
    // Forgets the innermost open tag.
    void PopTag();

  private:
    std::string text_;
    std::vector<std::string> open_;
};

class TXHTMLStream : public TXMLStream {
  public:
    using TXMLStream::TXMLStream;

    void img(std::string_view src, bool noBorder, std::string_view alt = "", int height = 0,
             int width = 0);
    void br();
    void b();
    void nbsp();
    // Lines with a BR between them, none after the last.
    void lines(std::string_view text);
    void h(int level, std::string_view text);
    void ul();
    void li(std::string_view text);
    void tr();
    void td();
    void tdWidth(std::string_view cssClass, int percent);
    void tdClass(std::string_view cssClass);
    // Left alignment writes no ALIGN. An empty class or width and spans of 1 or less are not
    // written.
    void tdAlign(THAlign h, TVAlign v, std::string_view cssClass = "", std::string_view width = "",
                 int columns = 0, int rows = 0);
    // WIDTH only for 0 < percent <= 100.
    void table(int percent, std::string_view cssClass = "");
    void a(std::string_view href);
};

}  // namespace playdex
