#pragma once
// The HTML viewer of the main window: what screens and the window rely on. The browser shell
// realises it (web/viewer.h).
#include <string>

namespace playdex {

class THTMLViewer {
  public:
    virtual ~THTMLViewer() = default;
    virtual void Clear() = 0;
    // Loads a whole page; it shows at once.
    virtual void LoadFromString(const std::string& html) = 0;
    // Loads a text shown as it stands (page source).
    virtual void LoadTextAsPlain(const std::string& text) = 0;
    virtual std::string DocumentSource() const = 0;
    virtual std::string DocumentTitle() const = 0;

    virtual std::string DefFontName() const = 0;
    virtual void SetDefFontName(const std::string& name) = 0;
    virtual int DefFontSize() const = 0;
    virtual void SetDefFontSize(int points) = 0;
    virtual bool NoLinkUnderline() const = 0;
    virtual void SetNoLinkUnderline(bool on) = 0;
    // Setting the image cache count to 0 empties the cache.
    virtual int ImageCacheCount() const = 0;
    virtual void SetImageCacheCount(int count) = 0;
    // Re-reads a document loaded from a file; a document loaded from text stays as it is.
    virtual void Reload() = 0;
};

}  // namespace playdex
