#pragma once
// The HTML viewer of the main window, realised as an iframe of the browser shell: the UI thread
// loads documents into it, HTTP threads serve the document shown, with the bridge script added.
#include <mutex>
#include <string>

#include "web/html_viewer.h"

namespace playdex {

class TPushChannel;

// Adds the bridge script and the viewer's default look to a page, at the start of its head.
std::string WithBridge(const std::string& html, const std::string& style);
// Adds a style element to a page, at the start of its head.
std::string WithStyle(const std::string& html, const std::string& style);

// A page and its version, shared between the UI thread and the HTTP threads.
class TDocumentStore {
  public:
    // Stores a new page and returns its version.
    int Store(std::string html);
    std::string Text() const;
    int Version() const;

  private:
    mutable std::mutex mutex_;
    std::string html_;
    int version_ = 0;
};

class TViewer : public THTMLViewer {
  public:
    explicit TViewer(TPushChannel& push) : push_(push) {}

    void Clear() override {}
    void LoadFromString(const std::string& html) override;
    void LoadTextAsPlain(const std::string& text) override;
    std::string DocumentSource() const override;
    std::string DocumentTitle() const override;

    std::string DefFontName() const override;
    void SetDefFontName(const std::string& name) override;
    int DefFontSize() const override;
    void SetDefFontSize(int points) override;
    bool NoLinkUnderline() const override;
    void SetNoLinkUnderline(bool on) override;
    int ImageCacheCount() const override { return imageCacheCount_; }
    void SetImageCacheCount(int count) override { imageCacheCount_ = count; }
    // Shows the page again with the viewer's look as it now stands (a new font size, say).
    void Reload() override;

    int Version() const { return store_.Version(); }
    // The page as the browser gets it.
    std::string Served() const;

    // Shows the page and keeps it, with the print style sheet after the viewer's default look,
    // as the page to print; its version.
    int LoadForPrint(const std::string& html, const std::string& printStyle);
    // The page to print, as the browser gets it: no bridge, nothing to report from it.
    std::string ServedForPrint() const;
    // The viewer's default look, written into every page it serves.
    std::string DefaultStyle() const;

  private:
    // Serves the source (as a page, or as plain text) with the bridge and the look, and tells
    // the shell of the new version.
    void Show(const std::string& source, bool plain);

    TPushChannel& push_;
    TDocumentStore store_;
    TDocumentStore printStore_;
    mutable std::mutex mutex_;
    std::string source_;
    bool plain_ = false;  // the source is text, shown as it stands
    std::string fontName_ = "Verdana";
    int fontSize_ = 10;
    bool noLinkUnderline_ = false;
    int imageCacheCount_ = 5;
};

}  // namespace playdex
