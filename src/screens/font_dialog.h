#pragma once
// The font page of the viewer's pop-up menu: the page font and its size on screen. It offers the
// fonts the settings accept, so that a font chosen here is the one the next start shows, and the
// sizes of the font dialog the program always had.
#include <string>
#include <vector>

#include "web/modal_loop.h"

namespace playdex {

class TfrmChooseFont : public TModalDialog {
  public:
    static constexpr int MinSize = 6;
    static constexpr int MaxSize = 20;
    // Button captions.
    static constexpr const char* OkButton = "OK";
    static constexpr const char* PreviewButton = "Preview";
    static constexpr const char* CancelButton = "Cancel";

    // Starts from the viewer's font and size; a font that is not offered starts unchosen.
    TfrmChooseFont(const std::string& fontName, int fontSize);

    std::string Title() const override { return "Font"; }
    std::string Page() override;
    void Submit(const std::string& button, const TFormFields& fields) override;

    // The choice as it stands (the result once OK closed the dialog).
    const std::string& FontName() const { return FFontName; }
    int FontSize() const { return FFontSize; }
    const std::string& Warning() const { return FWarning; }
    static std::vector<int> Sizes();

  private:
    // Takes the posted choice when it is one that was offered; false (with the warning set)
    // otherwise.
    bool Take(const TFormFields& fields);

    std::string FFontName;
    int FFontSize;
    std::string FWarning;
};

}  // namespace playdex
