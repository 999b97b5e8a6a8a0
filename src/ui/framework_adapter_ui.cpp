/*
 * Keeps a page address and has the page framework write that page into this screen's document each
 * time it is generated.
 */
#include "ui/framework_adapter_ui.h"

#include "base/program.h"
#include "framework/framework_exceptions.h"
#include "framework/page_framework.h"
#include "ui/error_pages.h"
#include "ui/screen_pages.h"

namespace playdex {

bool TFrameworkAdapterUI::InitFor(std::uint8_t, const std::string& data) {
    url_ = data;
    return true;
}

void TFrameworkAdapterUI::GenerateDocument() {
    // Thrown outside the try block, so a missing dispatcher reaches the caller instead of becoming
    // an error page.
    if (!PageFramework()) throw EAssertionFailed("uFrameworkAdapterUI dispatcher is nil");
    Clear();
    try {
        PageFramework()->showPage(*this, url_);
    } catch (const EUnknownActionException& e) {
        ShowMissingAction(*this, e);
    } catch (const std::exception& e) {
        Clear();
        WriteErrorPage(2, "Error while dispatching url \"" + url_ + "\"", Document,
                       ExceptionText(e));
    }
}

}  // namespace playdex
