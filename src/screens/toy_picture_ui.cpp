/*
 * Shows one toy's summary box with its full-size picture centred below it. InitFor keeps the text
 * asked for and opens the toy when that text is a valid number, and GenerateDocument builds the
 * page from the result.
 */
#include "screens/toy_picture_ui.h"

#include "base/html_escape.h"
#include "images/toy_pictures.h"
#include "ui/error_pages.h"
#include "ui/summary_html.h"

namespace playdex {

bool TViewToyImageUI::InitFor(std::uint8_t, const std::string& data) {
    FTyped = data;
    TToyNumber number;
    number.SetUserText(data);
    if (number.Valid()) Toy.Open(number);
    // True even when no toy was opened, because GenerateDocument then answers with an error page
    // quoting FTyped.
    return true;
}

void TViewToyImageUI::GenerateDocument() {
    if (!Toy.Exists) {
        WriteErrorPage(1, "There is no toy \"" + FTyped + "\" to show the picture of", Document);
        return;
    }
    const std::string title = HTMLEscape("Image of " + Toy.Number.UserText());
    Document.Clear();
    Document.Append("<html>");
    Document.AddHead(title);
    Document.Append("<BODY>");
    Document.Append(AppHeader(""));
    Document.Append(ToySummaryHTML(Toy));
    Document.Append("<center>");
    const std::string picture = ToyPictureURL(Toy.Number, false);
    // Without a picture address the summary still shows, just with no image tag.
    if (!picture.empty())
        Document.Append("<img src=\"" + HTMLEscape(picture) + "\" border=\"0\" alt=\"" + title +
                        "\" />");
    Document.Append("</center></BODY></html>");
    StatusText = "Click [Back] when you have finished viewing the picture";
}

}  // namespace playdex
