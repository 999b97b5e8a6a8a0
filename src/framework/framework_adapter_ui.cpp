/*
 * Shows one page of the framework in a screen: the address kept by InitFor is dispatched when the
 * document is generated, and a failure becomes an error page.
 */
#include "framework/framework_adapter_ui.h"

#include "app/error_pages.h"
#include "app/program.h"
#include "framework/page_framework.h"

namespace playdex {

bool TFrameworkAdapterUI::InitFor(std::uint8_t, const std::string& data) {
    url_ = data;
    return true;
}

void TFrameworkAdapterUI::GenerateDocument() {
    if (!Program().framework) throw EAssertionFailed("uFrameworkAdapterUI dispatcher is nil");
    Clear();
    try {
        Program().framework->showPage(*this, url_);
    } catch (const std::exception& e) {
        // The failed dispatch may already have written part of the page.
        Clear();
        WriteErrorPage(2, "Error while dispatching url \"" + url_ + "\"", Document,
                       ExceptionText(e));
    }
}

}  // namespace playdex
