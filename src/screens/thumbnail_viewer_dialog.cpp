/*
 * Shows a list of thumbnail keys beside a preview of the selected one, and can have all the
 * thumbnails made again. keys_ and selected_ carry the state from page to page: FormShow loads
 * them, Click moves the selection, and Page draws from them. Remake changes the files, so it ends
 * by calling FormShow again.
 */
#include "screens/thumbnail_viewer_dialog.h"

#include <algorithm>

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/status.h"
#include "base/text.h"
#include "html/form_fields.h"
#include "html/html_builders.h"
#include "html/html_text.h"
#include "images/toy_pictures.h"

namespace playdex {

TfThumbnailViewer::TfThumbnailViewer(TApp* progress) : progress_(progress) {
    FormShow();
}

void TfThumbnailViewer::FormShow() {
    keys_ = ThumbnailKeys();
    // The selection survives a reload if its key is still there, otherwise the first key takes
    // over. With B selected, the keys A, B, C keep B, while A, C select A; with no keys the
    // selection is empty.
    if (std::find(keys_.begin(), keys_.end(), selected_) == keys_.end())
        selected_ = keys_.empty() ? std::string() : keys_.front();
}

std::string TfThumbnailViewer::Page() {
    THTMLDocument page;
    page.StartDoc();
    page.AddHead(Title());
    page.StartBody();
    page.StartForm();
    page.Append("<fieldset><legend>" + HTMLEscape(Program().vocabulary->Toys) +
                "</legend><div class=\"thumbnailkeys\" title=\"Click on a toy number to view it's "
                "thumbnail\" style=\"height: 16em; width: 8em; overflow-y: auto; float: left;\">");
    for (const std::string& key : keys_) {
        const std::string shown = HTMLEscape(key);
        if (key == selected_)
            page.Append("<b>" + shown + "</b><br/>");
        else
            page.Append("<a href=\"thumbnail://" + shown + "\">" + shown + "</a><br/>");
    }
    page.Append("</div><div style=\"margin-left: 9em; text-align: center;\">");
    // This standard size is shown when no thumbnail can be measured; a measured width above zero
    // replaces it and adds the picture.
    std::string size = std::to_string(ThumbnailSize) + " x " + std::to_string(ThumbnailSize);
    const std::filesystem::path thumbnail =
        selected_.empty() ? std::filesystem::path() : ThumbnailFileOfKey(selected_);
    if (const auto [width, height] = PngSize(thumbnail); width > 0) {
        size = std::to_string(width) + " x " + std::to_string(height);
        page.Append("<div style=\"background: white; padding: 8px;\"><img id=\"preview\" src=\"" +
                    HTMLEscape(FileURL(thumbnail)) + "\" alt=\"" + HTMLEscape(selected_) +
                    "\" /></div>");
    }
    page.Append("<p id=\"thumbnailSize\">" + HTMLEscape(size) + "</p></div></fieldset><p>");
    page.Append("<span title=\"Remake all the thumbnails from the original images\">");
    page.AddButton("Remake");
    page.Append("</span> ");
    page.AddButton("Ok");
    page.Append("</p>");
    page.EndForm();
    page.EndBody();
    page.EndDoc();
    return page.GetText();
}

void TfThumbnailViewer::Click(const std::string& href) {
    static const std::string word = "thumbnail://";
    if (!StartsWith(href, word)) return;
    const std::string key = Trim(href.substr(word.size()));
    // A key that is not in the current list leaves the selection unchanged.
    if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) selected_ = key;
}

void TfThumbnailViewer::Submit(const std::string& button, const TFormFields&) {
    if (button == "Remake") {
        TBusyCursor busy(progress_);
        try {
            RemakeThumbnails(progress_);
        } catch (const std::exception& e) {
            Logger().error(e);
        }
        // A failed remake is caught above, so the progress display is reset and the keys are read
        // again after success and failure alike. progress_ may be null.
        if (progress_) progress_->StartProgress(0, 0);
        FormShow();
    } else if (button == "Ok" || button == "Cancel") {
        // Both names close with Ok, since the dialog has no choice to take back; the page itself
        // offers no Cancel button.
        ModalResult = TModalResult::Ok;
    }
}

}  // namespace playdex
