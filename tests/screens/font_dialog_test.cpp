// The font page of the viewer's menu: it starts from the viewer's font, offers the fonts the
// settings accept and the sizes 6 to 20, and takes only a choice it offered.
#include "screens/font_dialog.h"

#include <gtest/gtest.h>

#include "base/html_escape.h"
#include "base/settings.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

TFormFields Fields(const std::string& font, const std::string& size) {
    return TFormFields({{"Font", font}, {"Size", size}});
}

TEST(FontDialog, StartsFromTheViewersFontAndOffersWhatTheSettingsAccept) {
    TfrmChooseFont dialog("  georgia ", 12);
    EXPECT_EQ(dialog.FontName(), "Georgia");
    EXPECT_EQ(dialog.FontSize(), 12);
    const std::string page = dialog.Page();
    for (const std::string& font : PageFonts())
        EXPECT_TRUE(Has(page, "<option value=\"" + font + "\"")) << font;
    EXPECT_TRUE(Has(page,
                    "<option value=\"Georgia\" style=\"font-family: 'Georgia', sans-serif\" "
                    "selected>Georgia</option>"));
    EXPECT_TRUE(Has(page, "<option value=\"12\" selected>12</option>"));
    EXPECT_EQ(TfrmChooseFont::Sizes().front(), 6);
    EXPECT_EQ(TfrmChooseFont::Sizes().back(), 20);
    EXPECT_EQ(TfrmChooseFont::Sizes().size(), 15u);
    EXPECT_EQ(Count(page, "<option value=\"1"), 10);  // 10 to 19
    // A font the settings would not keep starts unchosen; a size out of range is brought in.
    TfrmChooseFont other("Wingdings", 40);
    EXPECT_EQ(other.FontName(), "");
    EXPECT_EQ(other.FontSize(), 20);
}

TEST(FontDialog, TakesOnlyAChoiceItOffered) {
    const struct {
        std::string font, size;
        bool taken;
    } cases[] = {
        {"Verdana", "14", true},
        {"serif", "6", true},
        {"Trebuchet MS", "20", true},
        {"Wingdings", "12", false},
        {"verdana", "12", false},  // the value posted is the offered one exactly
        {"Arial</style><script>", "12", false},
        {"", "12", false},
        {"Arial", "5", false},
        {"Arial", "21", false},
        {"Arial", "12pt", false},
        {"Arial", "", false},
        {"Arial", "-8", false},
    };
    for (const auto& c : cases) {
        TfrmChooseFont dialog("Tahoma", 10);
        dialog.Submit("OK", Fields(c.font, c.size));
        EXPECT_EQ(dialog.ModalResult, c.taken ? TModalResult::Ok : TModalResult::None)
            << c.font << " " << c.size;
        if (c.taken) {
            EXPECT_EQ(dialog.FontName(), c.font);
            EXPECT_EQ(std::to_string(dialog.FontSize()), c.size);
        } else {
            // Nothing is lost: the choice stays as it was and the page says what is wrong.
            EXPECT_EQ(dialog.FontName(), "Tahoma");
            EXPECT_EQ(dialog.FontSize(), 10);
            EXPECT_FALSE(dialog.Warning().empty());
            EXPECT_TRUE(Has(dialog.Page(), HTMLEscape(dialog.Warning())));
        }
    }
}

TEST(FontDialog, PreviewShowsTheChoiceAndCancelKeepsNothing) {
    TfrmChooseFont dialog("Tahoma", 10);
    dialog.Submit("Preview", Fields("Georgia", "18"));
    EXPECT_EQ(dialog.ModalResult, TModalResult::None);
    EXPECT_TRUE(Has(dialog.Page(),
                    "id=\"sample\" style=\"font-family: 'Georgia', sans-serif; "
                    "font-size: 18pt\""));
    dialog.Submit("Cancel", Fields("Arial", "8"));
    EXPECT_EQ(dialog.ModalResult, TModalResult::Cancel);
    EXPECT_EQ(dialog.FontName(), "Georgia");
}

}  // namespace
}  // namespace playdex::testing
