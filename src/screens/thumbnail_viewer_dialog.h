#pragma once
// The thumbnails window (Tools, "Toy thumbnails..."): the toy numbers that have a thumbnail, the
// thumbnail of the one clicked, and Remake, which makes every thumbnail again from the pictures.
#include <string>
#include <vector>

#include "web/modal_loop.h"

namespace playdex {

class TApp;

class TfThumbnailViewer : public TModalDialog {
  public:
    // `progress` (may be null) shows how far a remake has gone.
    explicit TfThumbnailViewer(TApp* progress);

    std::string Title() const override { return "Thumbnails"; }
    std::string Page() override;
    // "thumbnail://KEY" shows that thumbnail.
    void Click(const std::string& href) override;
    void Submit(const std::string& button, const TFormFields& fields) override;

    const std::vector<std::string>& Keys() const { return keys_; }
    const std::string& Selected() const { return selected_; }

  private:
    // The list afresh, the first entry selected when the selected one has gone.
    void FormShow();

    TApp* progress_;
    std::vector<std::string> keys_;
    std::string selected_;
};

}  // namespace playdex
