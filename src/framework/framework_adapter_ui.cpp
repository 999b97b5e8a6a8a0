#include "framework/framework_adapter_ui.h"

#include "app/error_pages.h"
#include "app/program.h"
#include "framework/dispatcher.h"

namespace playdex {

bool TFrameworkAdapterUI::InitFor(std::uint8_t, const std::string& data) {
    url_ = data;
    return true;
}

void TFrameworkAdapterUI::GenerateDocument() {
    if (!Program().dispatcher) throw ENestedException("uFrameworkAdapterUI dispatcher is nil");
    Clear();
    try {
        Program().dispatcher->dispatchURL(url_, *this);
    } catch (const std::exception& e) {
        Clear();
        WriteErrorPage(2, "Error while dispatching url \"" + url_ + "\"", Document,
                       ExceptionText(e));
    }
}

}  // namespace playdex
