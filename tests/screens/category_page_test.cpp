// The category page: creating a category under a typed code, the messages of a refused save,
// editing without touching the code, deleting only an empty category, and escaped names.
#include "screens/category_page_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/categories.h"
#include "domain/library_state.h"
#include "domain/toy_category.h"
#include "html/html_text.h"
#include "screens/toy_screens_support.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

TFormFields CategoryForm(const std::string& code, const std::string& name,
                         const std::string& notes = "") {
    TFormFields fields;
    fields.Add("Category", code);
    fields.Add("Name", name);
    fields.Add("Notes", notes);
    return fields;
}

// The category as stored now; Exists is false when there is none.
TToyCategory StoredCategory(const std::string& code) {
    TToyCategory category;
    category.Open(code);
    return category;
}

bool InList(const std::string& line) {
    const auto& lines = LibraryState().categories;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The library holds the categories AB "Activity boards" and PZ "Puzzles".
class CategoryPageTest : public ToyScreensTest {
  protected:
    std::int64_t CategoryRows() { return Rows("SELECT count(*) FROM ToyCategory"); }
};

TEST_F(CategoryPageTest, ACodeTypedInSmallLettersIsStoredInCapitalsAndShown) {
    const std::string form = Open(ScreenCode::CreateCategory);
    EXPECT_EQ(Screen().ClassName(), "TViewCategoryUI");
    for (const char* text :
         {"<b>Category </b></font>", "name=\"Category\"", "maxlength=\"3\"", "size=\"4\"",
          " <i>(e.g. \"AV\" for Audio Visual)</i>", "name=\"Name\"", "<textarea name=\"Notes\"",
          "cols=\"50\"", "rows=\"5\"", "value=\"Save\"", "value=\"Cancel\"", "<b>Category</b>",
          "<b>Name</b>", "<b>Notes</b>"})
        EXPECT_TRUE(Has(form, text)) << text;
    EXPECT_FALSE(Has(form, "value=\"Edit\""));

    Press("Save", CategoryForm("av ", "Audio & visual", "Tapes\r\nand <discs>"));
    const TToyCategory stored = StoredCategory("AV");
    ASSERT_TRUE(stored.Exists);
    EXPECT_EQ(stored.Category, "AV");
    EXPECT_EQ(stored.Name, "Audio & visual");
    EXPECT_EQ(stored.Notes, "Tapes\r\nand <discs>");
    // The list in memory knows it at once, so the new-number dialog offers it.
    EXPECT_TRUE(CategoryExists("AV"));
    EXPECT_TRUE(InList("AV=Audio & visual"));

    // The view page of the new category follows.
    const std::string page = Page();
    for (const char* text :
         {"<b>Category AV</b></font>", "Audio &amp; visual", "Tapes<br/>and &lt;discs&gt;",
          "<a href=\"cat://AV\">List all Toys in this category</a>", "value=\"Edit\"",
          "value=\"Delete\""})
        EXPECT_TRUE(Has(page, text)) << text;
    EXPECT_FALSE(Has(page, "<discs>"));
    EXPECT_FALSE(Has(page, "name=\"Category\""));
    // The buttons are not printed; the link to the toys is.
    const std::string printed = RemoveNotForPrint(page);
    EXPECT_FALSE(Has(printed, "value=\"Edit\""));
    EXPECT_FALSE(Has(printed, "value=\"Delete\""));
    EXPECT_TRUE(Has(printed, "cat://AV"));
}

TEST_F(CategoryPageTest, ARefusedNewCategorySaysWhyAndKeepsWhatWasTyped) {
    // A category another computer made after this one read its list.
    AddCategory("MU", "Music");
    struct Case {
        std::string code, name;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"TV", "", {"Please type a name"}},
        {"TV", "   ", {"Please type a name"}},
        {"ab", "Boards", {"A category already exists with the code &quot;AB&quot;"}},
        {" pz ", "Puzzles", {"A category already exists with the code &quot;PZ&quot;"}},
        {"mu", "Music", {"A category already exists with the code &quot;MU&quot;"}},
        {"A1", "Boards", {"The code must be 1 to 3 uppercase letters."}},
        {"ABCD", "Boards", {"The code must be 1 to 3 uppercase letters."}},
        {"", "Boards", {"The code must be 1 to 3 uppercase letters."}},
        {"a b", "", {"Please type a name", "The code must be 1 to 3 uppercase letters."}},
        {"TV", std::string(51, 'x'), {"The Name can be at most 50 characters long"}},
    };
    Open(ScreenCode::CreateCategory);
    for (const Case& c : cases) {
        Press("Save", CategoryForm(c.code, c.name));
        const std::string page = Page();
        EXPECT_TRUE(Has(page, "Before you can save please correct these fields:")) << c.code;
        for (const auto& message : c.messages)
            EXPECT_TRUE(Has(page, "<li>" + message)) << c.code << ": " << message;
        EXPECT_EQ(Count(page, "<li>"), static_cast<int>(c.messages.size())) << c.code;
        // Still the form of a new category, with the typed code and name in their entries.
        EXPECT_TRUE(Has(page, "name=\"Category\" value=\"" + c.code + "\"")) << c.code;
        EXPECT_TRUE(Has(page, "name=\"Name\" value=\"" + c.name + "\"")) << c.code;
        EXPECT_EQ(CategoryRows(), 3) << c.code;
    }
    EXPECT_EQ(StoredCategory("AB").Name, "Activity boards");

    // Corrected, it is saved.
    Press("Save", CategoryForm("TV", "Television"));
    EXPECT_EQ(StoredCategory("TV").Name, "Television");
    EXPECT_FALSE(Has(Page(), "Before you can save"));
}

TEST_F(CategoryPageTest, EditChangesNameAndNotesButNeverTheCode) {
    Open(ScreenCode::ViewCategory, "AB");
    Press("Edit");
    const std::string form = Page();
    EXPECT_FALSE(Has(form, "name=\"Category\""));
    EXPECT_TRUE(Has(form, "<b>Category AB</b></font>"));
    EXPECT_TRUE(Has(form, "name=\"Name\" value=\"Activity boards\""));

    // A refused save, then Cancel: the category as stored comes back.
    Press("Save", CategoryForm("AB", ""));
    EXPECT_TRUE(Has(Page(), "Please type a name"));
    Press("Cancel");
    EXPECT_TRUE(Has(Page(), "Activity boards"));
    EXPECT_TRUE(Has(Page(), "value=\"Edit\""));

    Press("Edit");
    EXPECT_TRUE(Has(Page(), "name=\"Name\" value=\"Activity boards\""));
    Press("Save", CategoryForm("ZZ", "Boards", "Wooden\r\nand plastic"));
    const TToyCategory stored = StoredCategory("AB");
    EXPECT_EQ(stored.Name, "Boards");
    EXPECT_EQ(stored.Notes, "Wooden\r\nand plastic");
    EXPECT_FALSE(StoredCategory("ZZ").Exists);
    EXPECT_EQ(CategoryRows(), 2);
    EXPECT_TRUE(InList("AB=Boards"));
    EXPECT_TRUE(Has(Page(), "Wooden<br/>and plastic"));
    EXPECT_TRUE(Has(Page(), "href=\"cat://AB\""));
}

TEST_F(CategoryPageTest, ACategoryWithToysIsKeptAndAnEmptyOneDeleted) {
    AddToy("AB1/1", "Drum");
    AddToy("AB2/1", "Bell", 0, "Base", EncodeDate(2020, 1, 1));  // written off: it counts
    AddToy("ABC1/1", "Not in AB");
    Open(ScreenCode::ViewCategory, "AB");
    Press("Delete");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0], "You cannot delete this category because it contains 2 Toys");
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(StoredCategory("AB").Exists);

    Open(ScreenCode::ViewCategory, "PZ");
    host.yes = false;
    Press("Delete");
    EXPECT_EQ(host.questions.back(), "Are you sure you want to delete?");
    EXPECT_TRUE(StoredCategory("PZ").Exists);
    host.yes = true;
    Press("Delete");
    EXPECT_TRUE(Has(Page(), "Deleted."));
    EXPECT_FALSE(StoredCategory("PZ").Exists);
    EXPECT_FALSE(CategoryExists("PZ"));
    EXPECT_EQ(host.boxes.size(), 1u);
}

TEST_F(CategoryPageTest, HostileNamesAndNotesAreShownEscaped) {
    const std::string name = "<script>alert(\"x\")</script> & 'Tea'";
    TToyCategory category;
    category.Category = "QQ";
    category.Name = name;
    category.Notes = "<b>bold</b>\n\"quoted\"";
    ASSERT_TRUE(category.New());

    const std::string page = Open(ScreenCode::ViewCategory, "qq");
    EXPECT_FALSE(Has(page, "<script>"));
    EXPECT_FALSE(Has(page, "<b>bold</b>"));
    EXPECT_TRUE(Has(page, "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; 'Tea'"));
    EXPECT_TRUE(Has(page, "&lt;b&gt;bold&lt;/b&gt;<br/>&quot;quoted&quot;"));

    Press("Edit");
    const std::string form = Page();
    EXPECT_FALSE(Has(form, "<script>"));
    EXPECT_TRUE(
        Has(form, "value=\"&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; 'Tea'\""));
    EXPECT_TRUE(Has(form, ">&lt;b&gt;bold&lt;/b&gt;\n&quot;quoted&quot;</textarea>"));
    // Saved unchanged, the name is stored as it was.
    Press("Save", CategoryForm("", name, category.Notes));
    EXPECT_EQ(StoredCategory("QQ").Name, name);
}

TEST_F(CategoryPageTest, LinksAndMissingCategories) {
    // From other pages "cat://" opens the category; on its own page it lists the category's toys.
    AddToy("AB3/1", "Ball");
    Open(ScreenCode::ViewToy, "AB3/1");
    ASSERT_TRUE(Screen().Click("cat://ab"));
    FollowQueued();
    EXPECT_EQ(Screen().ClassName(), "TViewCategoryUI");
    EXPECT_TRUE(Has(Page(), "<b>Category AB</b></font>"));
    EXPECT_EQ(Screen().ClickAction("cat"), ScreenCode::ToyList);
    EXPECT_EQ(Screen().ClickAction("toy"), ScreenCode::ViewToy);

    EXPECT_TRUE(
        Has(Open(ScreenCode::ViewCategory, "QZ"), "No record has this number. Click [Back]"));
    EXPECT_TRUE(Has(Open(ScreenCode::ViewCategory), "No record has this number. Click [Back]"));

    // A new category left with Cancel: nothing is stored and the welcome page is on its way.
    Open(ScreenCode::CreateCategory);
    Press("Cancel");
    EXPECT_TRUE(host.navigation.HasQueuedMessage());
    EXPECT_EQ(CategoryRows(), 2);
}

}  // namespace
}  // namespace playdex::testing
