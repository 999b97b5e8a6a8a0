/*
 * Checks the exact text that the HTML builders write. Many cases pair a few builder calls with the
 * full expected markup and run on a document of their own, so attribute order, letter case and
 * blanks all count. Other tests cover what builds up over several calls: column alignment,
 * clearing, replacing and the page head. The image tests need real files, so they point the
 * program's global folders at a temporary tree and put them back afterwards; the head test does
 * the same with the user settings.
 */
#include "html/html_builders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "base/program.h"
#include "base/resources.h"

namespace playdex {
namespace {

namespace fs = std::filesystem;

struct MarkupCase {
    std::string name;
    std::function<void(THTMLDocument&)> build;
    std::string expected;
};

// Gives each case a new document, so settings changed by one, such as Border or Centred, cannot
// reach the next. The case name is printed on failure because one test covers a whole table.
void ExpectMarkup(const std::vector<MarkupCase>& cases) {
    for (const auto& c : cases) {
        THTMLDocument doc;
        c.build(doc);
        EXPECT_EQ(doc.GetText(), c.expected) << c.name;
    }
}

TEST(HtmlBuilders, SourceMarkup) {
    // AddAttribute starts with a blank so it can directly follow a tag name or another attribute.
    // AddMultiLine puts a break after the last line too: "a\r\nb" gives two. In AddTextWithStyle 0
    // leaves the text bare, 1 makes it bold and 2 wraps it in the error class.
    ExpectMarkup({
        {"link", [](auto& d) { d.AddLink("toy?id=3", "Teddy"); }, "<a href=\"toy?id=3\">Teddy</a>"},
        {"attribute", [](auto& d) { d.AddAttribute("width", 30); }, " width=\"30\""},
        {"bold", [](auto& d) { d.AddTextWithStyle("x", 1); }, "<b>x</b>"},
        {"error", [](auto& d) { d.AddTextWithStyle("x", 2); }, "<div class=\"error\">x</div>"},
        {"plain style", [](auto& d) { d.AddTextWithStyle("x", 0); }, "x"},
        {"multi-line", [](auto& d) { d.AddMultiLine("a\r\nb"); }, "a<br/>b<br/>"},
        {"paragraph", [](auto& d) { d.AddParagraph("x"); }, "<p>x</p>"},
        {"heading", [](auto& d) { d.AddHeading("Toys", 3); },
         "<center><font size=\"+2\" color=\"#003366\"><b>Toys</b></font></center><br/>"},
        {"print markers",
         [](auto& d) {
             d.PrintOff();
             d.PrintOn();
         },
         "<!-- PRINTOFF --><!-- PRINTON -->"},
    });
}

TEST(HtmlBuilders, TableMarkup) {
    // A table is centred with a spacing of 16 unless told otherwise. Attributes that would add
    // nothing are left out: spans of 1 in StartItemCol, spans of 0 in AddItemSpan and the white
    // background ffffff.
    ExpectMarkup({
        {"default table",
         [](auto& d) {
             d.StartTable();
             d.EndTable();
         },
         "<center><table border=\"0\" CELLSPACING=16></table></center>"},
        {"every setting",
         [](auto& d) {
             // The opening tag is written from the settings at once, so they have to be set before
             // the table is started.
             d.Centred = false;
             d.Border = 1;
             d.CellPadding = 2;
             d.CellSpacing = 0;
             d.WidthPercent = 100;
             d.StartTableClass("box");
             d.EndTable();
         },
         "<table border=\"1\" CELLPADDING=2 CELLSPACING=0 WIDTH = \"100%\" class=\"box\"></table>"},
        {"no spacing",
         [](auto& d) {
             d.Centred = false;
             // A negative spacing leaves the attribute out, whereas the 0 in the case above is
             // written as CELLSPACING=0.
             d.CellSpacing = -1;
             d.StartTable();
         },
         "<table border=\"0\">"},
        {"row and items",
         [](auto& d) {
             d.StartRow();
             d.AddItem("a");
             d.AddTotalItem("9");
             d.EndRow();
         },
         "<tr VALIGN=\"top\"><td>a</td><td><b>9</b></td></tr>"},
        {"item align", [](auto& d) { d.AddItemAlign("x", THAlign::Center, TVAlign::Baseline); },
         "<td ALIGN=\"center\" VALIGN=\"baseline\">x</td>"},
        {"item span", [](auto& d) { d.AddItemSpan("x", 2, 3); },
         "<td ROWSPAN = 2 COLSPAN = 3>x</td>"},
        {"item span none", [](auto& d) { d.AddItemSpan("x", 0, 0); }, "<td>x</td>"},
        {"item colour",
         [](auto& d) { d.StartItemCol(2, 3, "ffcc00", TVAlign::Middle, THAlign::Right); },
         "<td ALIGN=\"right\" VALIGN=\"middle\" ROWSPAN=\"2\" COLSPAN=\"3\" bgcolor=\"ffcc00\">"},
        {"item white", [](auto& d) { d.StartItemCol(1, 1, "ffffff", TVAlign::Top, THAlign::Left); },
         "<td ALIGN=\"left\" VALIGN=\"top\">"},
        {"formatted", [](auto& d) { d.AddItemFormatted("<i>", "x", "</i>"); }, "<td><i>x</i></td>"},
        {"heading cell", [](auto& d) { d.AddItemHeading("Name"); },
         "<TH  bgcolor=\"CCCCFF\">Name</TH>"},
        {"simple row", [](auto& d) { d.AddSimpleRow("Name", "Teddy"); },
         "<tr VALIGN=\"top\"><td><b>Name</b></td><td>Teddy</td></tr>"},
        {"bullets",
         [](auto& d) {
             // Bullet items have no end tag. In the text form below, the final \r\n does not start
             // an empty bullet, and empty text writes no list at all.
             d.AddBulletList({"a", "b"});
         },
         "<ul><li>a<li>b</ul>"},
        {"bullet text", [](auto& d) { d.AddBulletText("a\r\nb\r\n"); }, "<ul><li>a<li>b</ul>"},
        {"no bullets", [](auto& d) { d.AddBulletText(""); }, ""},
    });
}

// Cells take their alignment from the column at the same position. Left adds no attribute, and a
// cell past the last column, the fourth here, is written plain.
TEST(HtmlBuilders, ColumnsAlignTheirCells) {
    THTMLTable table;
    table.AddColumn("Name", THAlign::Left);
    table.AddColumn("Count", THAlign::Center);
    table.AddColumn("Price", THAlign::Right);
    table.AddHeadings();
    // A new row counts its cells from the first column again; carrying on after the three headings
    // would leave all four cells plain.
    table.StartRow();
    for (int i = 0; i < 4; ++i) table.AddItem("x");
    EXPECT_EQ(table.GetText(),
              "<b><tr VALIGN=\"top\"><td><b>Name</b></td><td ALIGN=\"CENTER\"><b>Count</b></td>"
              "<td ALIGN=\"RIGHT\"><b>Price</b></td></tr></b>"
              "<tr VALIGN=\"top\"><td>x</td><td ALIGN=\"CENTER\">x</td><td ALIGN=\"RIGHT\">x</td>"
              "<td>x</td>");
}

// Sixteen columns are the limit: AddColumn ignores further ones, and ColumnIndex stops at 16
// instead of counting on. Of the 20 cells, 1 to 16 are right aligned and 17 to 20 plain, and no
// error is raised.
TEST(HtmlBuilders, NoAlignmentBeyondTheSixteenthCell) {
    THTMLTable table;
    for (int i = 0; i < 20; ++i) table.AddColumn("c", THAlign::Right);
    EXPECT_EQ(table.Columns.size(), 16u);
    table.StartRow();
    for (int i = 0; i < 20; ++i) table.AddItem("x");
    EXPECT_EQ(table.ColumnIndex, 16);
    std::string expected = "<tr VALIGN=\"top\">";
    for (int i = 0; i < 16; ++i) expected += "<td ALIGN=\"RIGHT\">x</td>";
    for (int i = 16; i < 20; ++i) expected += "<td>x</td>";
    EXPECT_EQ(table.GetText(), expected);
}

// A builder can be reused after Clear(), but settings such as Border carry over and have to be set
// again for a different table.
TEST(HtmlBuilders, ClearForgetsTextAndColumnsButKeepsSettings) {
    THTMLForm form;
    form.Border = 3;
    form.AddColumn("a", THAlign::Right);
    form.Append("x");
    form.Clear();
    EXPECT_EQ(form.GetText(), "");
    EXPECT_TRUE(form.Columns.empty());
    EXPECT_EQ(form.Border, 3);
}

TEST(HtmlBuilders, FormMarkup) {
    // A length of 0 leaves out both maxlength and size; otherwise size is the given length plus
    // one, so 20 gives 21. AddTextEntry turns double quotes into single ones, since a double quote
    // would end the value attribute. A radio list or combo box without entries writes nothing, not
    // even an empty element.
    ExpectMarkup({
        {"form",
         [](auto& d) {
             d.StartForm();
             d.EndForm();
         },
         "<FORM ACTION=\"post\"></FORM>"},
        {"check box on", [](auto& d) { d.AddCheckBox("Paid", true); },
         " <input type=\"CHECKBOX\" name=\"Paid\" CHECKED />"},
        {"check box off", [](auto& d) { d.AddCheckBox("Paid", false); },
         " <input type=\"CHECKBOX\" name=\"Paid\" />"},
        {"text entry quotes", [](auto& d) { d.AddTextEntry("Name", "the \"big\" bear", 20); },
         " <input type=\"text\" name=\"Name\" value=\"the 'big' bear\" maxlength=\"20\" "
         "size=\"21\" />"},
        {"text entry no length", [](auto& d) { d.AddTextEntry("Name", "x", 0); },
         " <input type=\"text\" name=\"Name\" value=\"x\" />"},
        {"text entry size keeps quotes",
         [](auto& d) { d.AddTextEntrySize("Name", "a\"b", 10, 50); },
         " <input type=\"text\" name=\"Name\" value=\"a\"b\" maxlength=\"50\" size=\"11\" />"},
        {"text entry size none", [](auto& d) { d.AddTextEntrySize("Name", "x", 0, 0); },
         " <input type=\"text\" name=\"Name\" value=\"x\" />"},
        {"radio list", [](auto& d) { d.AddRadioListComma("Sex", "F", "M,F"); },
         "<menu><input type=\"radio\" name=\"Sex\" VALUE = \"M\" > M</input><br/>"
         "<input type=\"radio\" name=\"Sex\" VALUE = \"F\" checked > F</input><br/><br/></menu>"},
        {"empty radio list", [](auto& d) { d.AddRadioList("Sex", "F", {}); }, ""},
        {"hidden", [](auto& d) { d.AddHidden("Oid", "12"); },
         "<INPUT TYPE=\"HIDDEN\" NAME=\"Oid\" VALUE=\"12\" />"},
        {"memo", [](auto& d) { d.AddMemoEntry("Notes", "hi", 4, 40); },
         "<textarea name=\"Notes\" cols=\"40\" rows=\"4\" wrap=\"soft\">hi</textarea>"},
        {"memo no size", [](auto& d) { d.AddMemoEntry("Notes", "", 0, 0); },
         "<textarea name=\"Notes\" wrap=\"soft\"></textarea>"},
        {"combo by value", [](auto& d) { d.AddComboBoxComma("Cur", "Pounds", "GBP=Pounds,USD"); },
         "<select name=\"Cur\" size=\"1\"><option selected>GBP</option><option>USD</option>"
         "</select>"},
        {"combo by name",
         [](auto& d) {
             // An entry may be name=value. The page shows the name, and the selected text may
             // match either part: "GBP" here, "Pounds" in the case above. An entry with an empty
             // name, "=skip", is dropped.
             d.AddComboBox("Cur", "GBP", {"GBP=Pounds", "=skip"});
         },
         "<select name=\"Cur\" size=\"1\"><option selected>GBP</option></select>"},
        {"combo plain",
         [](auto& d) {
             d.AddComboBox("Cur", "USD", {"GBP", "USD"});
         },
         "<select name=\"Cur\" size=\"1\"><option>GBP</option><option selected>USD</option>"
         "</select>"},
        {"empty combo", [](auto& d) { d.AddComboBoxComma("Cur", "", ""); }, ""},
        {"list box rows",
         [](auto& d) {
             d.AddListBox("L", "b", 2, {"a", "b", "c"});
         },
         "<select name=\"L\" size=\"2\"><option>a</option><option selected>b</option>"
         "<option>c</option></select>"},
        {"list box too many rows",
         [](auto& d) {
             // The visible rows are cut to the number of entries: 9 asked for, 2 present, so size
             // is 2. In the case above, 2 rows for 3 entries stay 2.
             d.AddListBox("L", "", 9, {"a", "b"});
         },
         "<select name=\"L\" size=\"2\"><option>a</option><option>b</option></select>"},
        {"list box comma", [](auto& d) { d.AddListBoxComma("L", "", "a,b,c"); },
         "<select name=\"L\" size=\"3\"><option>a</option><option>b</option><option>c</option>"
         "</select>"},
        {"buttons",
         [](auto& d) {
             d.StartButtons();
             d.AddButton("OK");
             d.EndButtons();
         },
         "<td align=\"RIGHT\"><input type=\"submit\" value=\"OK\" name=\"button\" />"},
    });
}

// The comma form takes no row count and derives it from the entries, 3 for "a,b,c", but never
// above 10. Searching backwards from position 0 compares the opening tag only.
TEST(HtmlBuilders, ListBoxCommaShowsAtMostTenRows) {
    THTMLForm form;
    form.AddListBoxComma("L", "", "1,2,3,4,5,6,7,8,9,10,11,12");
    EXPECT_EQ(form.GetText().rfind("<select name=\"L\" size=\"10\">", 0), 0u) << form.GetText();
}

TEST(HtmlBuilders, GeneratorMarkup) {
    // Built outside the table and captured by reference, because AddTable adds the text of another
    // builder to the document.
    THTMLTable table;
    table.Append("<table/>");
    ExpectMarkup({
        {"doc",
         [](auto& d) {
             d.StartDoc();
             d.EndDoc();
         },
         "<html></html>"},
        {"meta name", [](auto& d) { d.AddMetaName("a", "b"); },
         "<meta  name=\"a\" content = \"b\" />"},
        {"meta equiv", [](auto& d) { d.AddMetaEquiv("refresh", "5"); },
         "<meta  http-equiv=\"refresh\" content = \"5\" />"},
        {"body",
         [](auto& d) {
             d.StartBody();
             d.EndBody();
         },
         "<BODY></BODY>"},
        {"lines",
         [](auto& d) {
             d.AddLines({"a", "b"});
         },
         "a<br/>b<br/>"},
        {"paragraphs",
         [](auto& d) {
             d.AddParagraphs({"a", "b"});
         },
         "<p>a</p><p>b</p>"},
        {"li", [](auto& d) { d.AddLi("a"); }, "<li>a</li>"},
        {"comment", [](auto& d) { d.AddComment("note"); }, "<!-- note -->"},
        {"table",
         [&](auto& d) {
             d.Append("x");
             d.AddTable(table);
         },
         "x<table/>"},
    });
}

// The search ignores case and replaces every match, so both spellings of the opening tag change,
// while the end tags stay because their slash breaks the match. An empty search text changes
// nothing, although it could be said to match at every position.
TEST(HtmlBuilders, ReplaceIgnoresCase) {
    THTMLDocument doc;
    doc.Append("<B>one</b> and <b>two</B>");
    doc.Replace("<b>", "<i>");
    EXPECT_EQ(doc.GetText(), "<i>one</b> and <i>two</B>");
    doc.Replace("", "x");
    EXPECT_EQ(doc.GetText(), "<i>one</b> and <i>two</B>");
}

TEST(HtmlBuilders, InsertDocumentAppendsTheOtherText) {
    THTMLDocument a, b;
    a.Append("a");
    b.Append("b");
    a.InsertDocument(b);
    EXPECT_EQ(a.GetText(), "ab");
    EXPECT_EQ(b.GetText(), "b");
}

TEST(HtmlBuilders, AppHeaderIsTheBanner) {
    EXPECT_EQ(AppHeader("teddy"),
              "<div class=\"appheader\"><table width=\"100%\" cellpadding=\"4\" ><tr>"
              "<td ALIGN=\"left\" VALIGN=\"bottom\">"
              "<p class=\"playdexLogo\" style=\"font-size: 150%\"> "
              "<span class=\"colP\">p</span><span class=\"colL\">l</span>"
              "<span class=\"colA\">a</span><span class=\"colY\">y</span>"
              "<span class=\"colD\">d</span><span class=\"colE\">e</span>"
              "<span class=\"colX\">x</span> </p></td>"
              "<td ALIGN=\"right\" VALIGN=\"top\"><small>Search:&nbsp;</small>"
              " <input type=\"text\" name=\"SearchText\" value=\"teddy\" maxlength=\"50\" "
              "size=\"11\" />&nbsp;<input type=\"submit\" value=\"Search\" name=\"button\" />"
              "</td></tr></table></center></div>");
}

// The typed text sits inside the value attribute, so the double quote has to be escaped as well as
// the angle brackets; unescaped, it would end the attribute there.
TEST(HtmlBuilders, AppHeaderEscapesTheTypedSearch) {
    const std::string header = AppHeader("<b>\"x\" & y");
    EXPECT_NE(header.find("value=\"&lt;b&gt;&quot;x&quot; &amp; y\""), std::string::npos) << header;
}

TEST(HtmlBuilders, HeadHoldsMetaFontAndStyleSheet) {
    // The font comes from the global user settings. They are moved aside, replaced by fresh ones
    // and restored before the first assertion, because a failed ASSERT leaves the test at once and
    // would skip a later restore.
    auto savedSettings = std::move(Program().userConfig);
    Program().userConfig = std::make_unique<TUserConfig>();
    Program().userConfig->FontName = "Verdana";
    THTMLDocument doc;
    doc.AddHeadStyle("Book out", ".extra {}");
    Program().userConfig = std::move(savedSettings);

    const auto css = FindResource("PLAYDEX_CSS");
    ASSERT_TRUE(css.has_value());
    const std::string expected =
        "<head><title>Book out</title><meta  name=\"Creation-Date\" content = \"DATE\" />"
        "<meta  name=\"Author\" content = \"Lendora - toy library software\" />"
        "<style>\r\nbody, td, p {font-family: Verdana, Tahoma, sans-serif; } \r\n" +
        std::string(*css) + "\r\n.extra {}\r\n</style></head>";
    // The creation date is the time of the run, so it is replaced by the word DATE before
    // comparing. The rest of the head, style sheet included, has to match exactly.
    const std::regex date(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");
    EXPECT_EQ(std::regex_replace(doc.GetText(), date, "DATE"), expected);

    THTMLDocument untitled;
    // An empty title leaves out the title element. Only the beginning is compared, since the font
    // now comes from the restored settings.
    untitled.AddHead("");
    EXPECT_EQ(untitled.GetText().rfind("<head><meta  name=\"Creation-Date\"", 0), 0u);
}

TEST(HtmlBuilders, StyleSheetHasEveryRule) {
    const auto css = FindResource("PLAYDEX_CSS");
    ASSERT_TRUE(css.has_value());
    // The search is for plain text, so exact spelling and grouping count. The blank at the end of
    // ".field " matters: without it ".fieldname" would satisfy the check.
    for (const char* selector : {"div.error",
                                 "div.floatleft",
                                 "div.graphs",
                                 "h1, h2, h3",
                                 "p.reassure",
                                 "pre",
                                 "table.box",
                                 "td.calendarday",
                                 "td.calendartoday",
                                 "td.calendarweek",
                                 "td.columnheading, td.title",
                                 "td.columntotal",
                                 "td.fieldlabel",
                                 ".appheader",
                                 ".catrecord",
                                 ".cattitle",
                                 ".colP",
                                 ".colL",
                                 ".colA",
                                 ".colY",
                                 ".colD",
                                 ".colE",
                                 ".colX",
                                 ".content",
                                 ".field ",
                                 ".fieldname",
                                 ".log, .loge, .logw",
                                 ".sidebar",
                                 ".stockname",
                                 ".stocknumber",
                                 ".stockpicture",
                                 ".playdexLogo"})
        EXPECT_NE(css->find(selector), std::string_view::npos) << selector;
    for (const char* colour : {"6699FF", "3366FF", "0000FF", "009900", "00CC00", "FF3300", "66CC33",
                               "3C78B5", "800000", "000080"})
        EXPECT_NE(css->find(colour), std::string_view::npos) << colour;
}

// Program().folders is global, so SetUp keeps the old value and TearDown puts it back before
// deleting the temporary tree. Otherwise later tests would look for pictures in a folder that is
// gone.
class HtmlImages : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Program().folders;
        // mkdtemp replaces the six X characters inside the string itself, so it needs writable
        // data, and the finished name is read from pattern afterwards.
        std::string pattern = (fs::temp_directory_path() / "playdex-images-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        Program().folders = TFolders::For(PLAYDEX_BUILD_DIR, temp_ / "data");
        // The program's pictures live beside the executable; a temporary copy stands in.
        Program().folders.programImages = temp_ / "program images";
        Touch(Program().folders.programImages / "toolbar" / "ok.png");
        Touch(Program().folders.programImages / "back.png");
        Touch(Program().folders.dataImages / "t 1.png");
        // Exists, but lies outside the folders pictures are served from, so it has to be treated
        // like a missing one.
        Touch(temp_ / "elsewhere.png");
    }
    void TearDown() override {
        Program().folders = saved_;
        fs::remove_all(temp_);
    }
    // Opening a file does not create its folders, so they are made first. Three letters of content
    // are enough, because the expected markup depends on the file being there, not on what it
    // holds.
    static void Touch(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "png";
    }

    TFolders saved_;
    fs::path temp_;
};

TEST_F(HtmlImages, ImagesAreServedOrLeaveTheAltText) {
    const fs::path picture = Program().folders.dataImages / "t 1.png";
    const fs::path outside = temp_ / "elsewhere.png";
    // A file in programImages gets an address under /images/, one in dataImages under /pictures/,
    // with blanks encoded. Height comes before width in the calls, and a 0 leaves the attribute
    // out. What cannot be served gives the alternative text in small italics, or nothing when
    // there is none; a folder such as toolbar counts as missing.
    ExpectMarkup({
        {"relative", [](auto& d) { d.AddImage("toolbar/ok.png", true); },
         "<img src=\"/images/toolbar/ok.png\" />"},
        {"sized", [](auto& d) { d.AddImageSized("back.png", true, 20, 0); },
         "<img src=\"/images/back.png\" height=\"20\" />"},
        {"absolute full",
         [&](auto& d) { d.AddImageFull(picture.string(), false, "Teddy", 20, 30); },
         "<img src=\"/pictures/t%201.png\" width=\"30\" height=\"20\" alt=\"Teddy\" "
         "border=\"0\" />"},
        {"missing with alt", [](auto& d) { d.AddImageFull("none.png", true, "Teddy", 0, 0); },
         "<small><i>Teddy</i></small>"},
        {"missing", [](auto& d) { d.AddImage("none.png", true); }, ""},
        {"not served", [&](auto& d) { d.AddImageFull(outside.string(), true, "Teddy", 0, 0); },
         "<small><i>Teddy</i></small>"},
        {"folder", [](auto& d) { d.AddImage("toolbar", true); }, ""},
    });
}

TEST_F(HtmlImages, BodyBackgroundIsServedWhenItExists) {
    // The relative and the absolute path of one picture give the same address. A missing file, one
    // outside the served folders or empty text drops the attribute, and the body tag is still
    // written.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"back.png", "<BODY background=\"/images/back.png\">"},
        {(Program().folders.programImages / "back.png").string(),
         "<BODY background=\"/images/back.png\">"},
        {"none.png", "<BODY>"},
        {(temp_ / "elsewhere.png").string(), "<BODY>"},
        {"", "<BODY>"},
    };
    for (const auto& [background, expected] : cases) {
        THTMLDocument doc;
        doc.Background = background;
        doc.StartBody();
        EXPECT_EQ(doc.GetText(), expected) << background;
    }
}

}  // namespace
}  // namespace playdex
