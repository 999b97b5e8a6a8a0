/*
 * Builds the thumbnails page by turning picture keys into ready-made HTML links, which the
 * template receives as the list "filenames". When no key has a thumbnail, the list is still put,
 * but empty.
 */
#include "pages/thumbnails_action.h"

#include <memory>

#include "base/comma_text.h"
#include "base/html_escape.h"
#include "base/text.h"
#include "framework/context.h"
#include "framework/framework_objects.h"
#include "html/html_text.h"
#include "images/toy_pictures.h"

namespace playdex {

std::string TViewThumbnailsAction::execute() {
    TContext& context = requireContext();
    context.put("templateName", "ViewThumbnails");
    context.put("title", "Thumbnails");
    // Blank text counts as no numbers given and selects every thumbnail.
    const bool all = Trim(stockNumbers).empty();
    context.put("heading", all ? "All thumbnails" : "Thumbnails created");
    auto thumbnails = std::make_unique<TStringList>();
    for (const std::string& key :
         all ? ThumbnailKeys() : ThumbnailKeysAmong(SplitCommaText(stockNumbers))) {
        const std::string url = FileURL(ThumbnailFileOfKey(key));
        // Escaped once for use in the link, the alt text and the caption, as the template gets
        // finished markup. The fixed width and height let the browser reserve space before a
        // picture loads.
        const std::string shown = HTMLEscape(key);
        // The browser fetches the thumbnails as they come into view: "all" may be thousands.
        thumbnails->add("<a href=\"toy://" + shown + "\"><img src=\"" + HTMLEscape(url) +
                        "\" alt=\"" + shown + "\" width=\"" + std::to_string(ThumbnailSize) +
                        "\" height=\"" + std::to_string(ThumbnailSize) +
                        "\" loading=\"lazy\" border=\"0\"><br/>" + shown + "</a>");
    }
    context.putObject("filenames", std::move(thumbnails));
    return ActionStatus::Success;
}

}  // namespace playdex
