/*
 * Keeps the source as loaded and, apart from it, the finished pages for the browser. Show
 * remembers the source, writes the bridge and the current look into a copy, stores that and then
 * announces its version through the push channel. Changing a font or link setting alters no stored
 * page; Reload builds the page again from the source, which is why the source is kept without
 * additions. mutex_ guards the source and the look and is not recursive, so it is let go before
 * Show or DefaultStyle is called.
 */
#include "web/viewer.h"

#include <algorithm>
#include <cctype>

#include "html/html_text.h"
#include "web/push_channel.h"

namespace playdex {

namespace {
std::string WithInHead(const std::string& html, const std::string& added) {
    // Falls back from the head tag to the html tag to the front of the text, so a fragment with
    // neither still gets the addition.
    std::size_t at = AfterOpeningTag(html, "<head");
    if (at == std::string::npos) at = AfterOpeningTag(html, "<html");
    if (at == std::string::npos) return added + html;
    std::string page;
    page.reserve(html.size() + added.size());
    page.append(html, 0, at).append(added).append(html, at, std::string::npos);
    return page;
}
}  // namespace

std::string WithBridge(const std::string& html, const std::string& style) {
    return WithInHead(html, "<script src=\"/bridge.js\"></script><style>" + style + "</style>");
}

std::string WithStyle(const std::string& html, const std::string& style) {
    return WithInHead(html, "<style>" + style + "</style>");
}

int TDocumentStore::Store(std::string html) {
    std::lock_guard lock(mutex_);
    html_ = std::move(html);
    // The first page gets version 1; 0 means nothing has been stored.
    return ++version_;
}

std::string TDocumentStore::Text() const {
    std::lock_guard lock(mutex_);
    return html_;
}

int TDocumentStore::Version() const {
    std::lock_guard lock(mutex_);
    return version_;
}

void TViewer::Show(const std::string& source, bool plain) {
    {
        std::lock_guard lock(mutex_);
        source_ = source;
        plain_ = plain;
    }
    int version = store_.Store(
        plain ? WithBridge("<html><body><pre>" + HTMLEscape(source) + "</pre></body></html>",
                           DefaultStyle())
              : WithBridge(source, DefaultStyle()));
    // Sent after Store, so a browser that asks on hearing the version finds this page or a newer
    // one.
    push_.Push({{"type", "document"}, {"version", version}});
}

void TViewer::LoadFromString(const std::string& html) {
    Show(html, false);
}

void TViewer::LoadTextAsPlain(const std::string& text) {
    Show(text, true);
}

void TViewer::Reload() {
    std::string source;
    bool plain = false;
    {
        std::lock_guard lock(mutex_);
        source = source_;
        plain = plain_;
    }
    // An empty source counts as no document, so nothing is stored or pushed.
    if (!source.empty()) Show(source, plain);
}

std::string TViewer::DocumentSource() const {
    std::lock_guard lock(mutex_);
    return source_;
}

std::string TViewer::DocumentTitle() const {
    return GetDocumentTitle(DocumentSource());
}

std::string TViewer::DefFontName() const {
    std::lock_guard lock(mutex_);
    return fontName_;
}

void TViewer::SetDefFontName(const std::string& name) {
    std::lock_guard lock(mutex_);
    fontName_ = name;
}

int TViewer::DefFontSize() const {
    std::lock_guard lock(mutex_);
    return fontSize_;
}

void TViewer::SetDefFontSize(int points) {
    std::lock_guard lock(mutex_);
    fontSize_ = points;
}

bool TViewer::NoLinkUnderline() const {
    std::lock_guard lock(mutex_);
    return noLinkUnderline_;
}

void TViewer::SetNoLinkUnderline(bool on) {
    std::lock_guard lock(mutex_);
    noLinkUnderline_ = on;
}

std::string TViewer::DefaultStyle() const {
    std::lock_guard lock(mutex_);
    // Font names come from settings: keep only characters a font name has.
    std::string font;
    // A quote or an angle bracket could otherwise end the CSS string or the style element early:
    // Arial'; becomes Arial.
    for (char c : fontName_)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-') font += c;
    // A generic family is a keyword; in quotes it would name a font of that name.
    const bool generic = font == "sans-serif" || font == "serif" || font == "monospace";
    const std::string family = generic ? font : "'" + font + "',sans-serif";
    // Pages name a font and size for their text themselves ("body, td, p"), fixed when they were
    // made; the person's choice outranks those rules, so it shows at once, and leaves the rules
    // of headings and classes alone.
    std::string style =
        "html body,html td,html th,html p{font-family:" + family +
        ";font-size:" + std::to_string(fontSize_) +
        "pt}table{font-size:inherit}pre,code,tt{font-family:'Courier New',monospace}"
        "a:link{color:navy}a:visited{color:maroon}";
    if (noLinkUnderline_) style += "a{text-decoration:none}";
    return style;
}

std::string TViewer::Served() const {
    return store_.Text();
}

// Also replaces the page on screen. The version returned counts print pages alone: if the third
// document shown is the first one printed, 3 is announced and 1 returned. printStyle follows the
// default look, so it wins between rules of equal specificity.
int TViewer::LoadForPrint(const std::string& html, const std::string& printStyle) {
    LoadFromString(html);
    return printStore_.Store(WithStyle(html, DefaultStyle() + printStyle));
}

std::string TViewer::ServedForPrint() const {
    return printStore_.Text();
}

}  // namespace playdex
