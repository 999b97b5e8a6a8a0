#pragma once
// Helper pages for screens: a message beside a picture, "Please wait...", "Cancelled", "Under
// Development" and the progress of a long task.
#include <exception>
#include <string>
#include <string_view>

namespace playdex {

class THTMLGenerator;
class TScreenHost;
class TUI;

// A page with a picture (none when `image` is empty) beside a line of text, under the page
// banner; the banner's search box holds `searchText`, so that a search refused with the message
// keeps what was typed.
void MessagePage(THTMLGenerator& generator, const std::string& text, const std::string& image,
                 std::string_view searchText = {});
// Shows "Please wait..." at once, without touching the current screen.
void ShowWaitPage(TScreenHost& host);
void ShowCancelledPage(THTMLGenerator& document);
// The one page of every function that is not built yet (level 0 of the bug report), with its
// status text, in place of the screen's page.
void ShowUnderDevelopment(TUI& screen);
// A page whose action word nobody registered is a function not built yet: logged as an error
// (the welcome page counts errors) and shown as the page of a function not built yet.
void ShowMissingAction(TUI& screen, const std::exception& e);
// Help text and progress bar for a step of a long task (fraction 0..1).
void SetProgress(TScreenHost& host, const std::string& text, double fraction);

}  // namespace playdex
