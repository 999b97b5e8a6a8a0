/*
 * Draws the font choice as an HTML form and applies what is posted back. Submit hands the posted
 * fields to Take, which checks them against the same font list and size range that Page offers.
 * The accepted choice and the last warning stay in the object between submissions, so the next
 * Page shows both.
 */
#include "screens/font_dialog.h"

#include <algorithm>
#include <charconv>

#include "base/settings.h"
#include "base/text.h"
#include "html/html_builders.h"
#include "html/html_text.h"

namespace playdex {

namespace {

// A CSS font-family value for one of the offered names (letters, digits, blanks), so the list
// shows each font in itself.
std::string FontFamily(const std::string& name) {
    // These two are CSS generic family keywords and must stay unquoted, since quotes would make
    // them names of particular fonts. Other names are quoted and get a fallback: Courier New gives
    // 'Courier New', monospace.
    if (name == "sans-serif" || name == "serif") return name;
    return "'" + name + "', " + (SameText(name, "Courier New") ? "monospace" : "sans-serif");
}

}  // namespace

// An out-of-range size is pulled to the nearest limit, so 30 starts as 20 and 3 as 6.
TfrmChooseFont::TfrmChooseFont(const std::string& fontName, int fontSize)
    : FFontName(OfferedPageFont(fontName)), FFontSize(std::clamp(fontSize, MinSize, MaxSize)) {}

std::vector<int> TfrmChooseFont::Sizes() {
    std::vector<int> sizes;
    for (int size = MinSize; size <= MaxSize; ++size) sizes.push_back(size);
    return sizes;
}

bool TfrmChooseFont::Take(const TFormFields& fields) {
    const std::string font = fields.Value("Font");
    const auto& fonts = PageFonts();
    if (std::find(fonts.begin(), fonts.end(), font) == fonts.end()) {
        FWarning = "Please choose one of the fonts in the list.";
        return false;
    }
    const std::string size = fields.Value("Size");
    int points = 0;
    // Parsing must use up the whole text: "12pt" yields 12 but stops at the "p", so it is refused.
    // A number too large for an int is refused through the error code.
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), points);
    if (size.empty() || error != std::errc() || end != size.data() + size.size() ||
        points < MinSize || points > MaxSize) {
        FWarning = "Please choose a size from " + std::to_string(MinSize) + " to " +
                   std::to_string(MaxSize) + " points.";
        return false;
    }
    // Both members change only after both checks pass, so a bad size also leaves the earlier font
    // in place.
    FFontName = font;
    FFontSize = points;
    return true;
}

void TfrmChooseFont::Submit(const std::string& button, const TFormFields& fields) {
    FWarning.clear();
    if (button == CancelButton) {
        ModalResult = TModalResult::Cancel;
    } else if (button == OkButton) {
        // A refused choice leaves ModalResult untouched, and the warning set by Take appears on
        // the next Page.
        if (Take(fields)) ModalResult = TModalResult::Ok;
    } else if (button == PreviewButton) {
        // The result can be ignored because the next Page shows either outcome, the new sample or
        // the warning.
        Take(fields);
    }
}

std::string TfrmChooseFont::Page() {
    THTMLDocument page;
    page.StartDoc();
    page.AddHead(HTMLEscape(Title()));
    page.StartBody();
    page.StartForm();

    page.Append("<fieldset><legend>Font</legend>");
    page.Append("<select id=\"cboFont\" name=\"Font\" size=\"8\" autofocus>");
    for (const std::string& font : PageFonts()) {
        page.Append("<option value=\"" + HTMLEscape(font) +
                    "\" style=\"font-family: " + HTMLEscape(FontFamily(font)) + "\"" +
                    (font == FFontName ? " selected" : "") + ">" + HTMLEscape(font) + "</option>");
    }
    page.Append("</select></fieldset>");

    page.Append("<fieldset><legend>Size</legend>");
    page.Append("<label for=\"cboSize\">Points :</label> <select id=\"cboSize\" name=\"Size\">");
    for (int size : Sizes()) {
        const std::string text = std::to_string(size);
        page.Append("<option value=\"" + text + "\"" + (size == FFontSize ? " selected" : "") +
                    ">" + text + "</option>");
    }
    page.Append("</select>");
    page.Append(
        "<p class=\"hint\">Sizes below 8 or above 16 points are kept until Playdex "
        "starts again, which then shows 10 points.</p></fieldset>");

    // With no font chosen, FontFamily would return an empty quoted name, so the sample uses plain
    // sans-serif instead.
    page.Append("<fieldset><legend>Sample</legend><p id=\"sample\" style=\"font-family: " +
                HTMLEscape(FFontName.empty() ? std::string("sans-serif") : FontFamily(FFontName)) +
                "; font-size: " + std::to_string(FFontSize) +
                "pt\">AaBbYyZz 0123456789</p></fieldset>");

    if (!FWarning.empty())
        page.Append("<p id=\"warning\" class=\"warning\">" + HTMLEscape(FWarning) + "</p>");

    page.Append("<p>");
    page.AddButton(OkButton);
    page.AddButton(PreviewButton);
    page.AddButton(CancelButton);
    page.Append("</p>");
    page.EndForm();
    page.EndBody();
    page.EndDoc();
    return page.GetText();
}

}  // namespace playdex
