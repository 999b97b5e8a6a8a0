/*
 * Checks the functions that make text fit for HTML, XML and CSS, the ones that read or cut a
 * finished document, and the addresses given to files in served folders. Many of the text tests
 * are tables of input and expected output run through one loop, which prints the input on a
 * failure so that the row can be found. The address tests depend on the program-wide folders, so
 * their fixture points these at a new temporary directory before each test and puts the old ones
 * back afterwards.
 */
#include "html/html_text.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/program.h"

namespace playdex {
namespace {

namespace fs = std::filesystem;

// Both members are std::string rather than char pointers, so a row can hold a zero byte, as one
// XMLEscape case does by giving its length.
struct TextCase {
    std::string input;
    std::string expected;
};

// Double quotes are turned into entities, while the apostrophe and characters beyond ASCII stay as
// they are.
TEST(HtmlText, HTMLEscapeTurnsMarkupIntoEntities) {
    const std::vector<TextCase> cases = {
        {"plain text", "plain text"},
        {"a&b<c>\"d\"", "a&amp;b&lt;c&gt;&quot;d&quot;"},
        // The ampersand goes first, so an entity in the data shows as typed.
        {"&lt;", "&amp;lt;"},
        {"it's £5", "it's £5"},
    };
    for (const auto& c : cases) EXPECT_EQ(HTMLEscape(c.input), c.expected) << c.input;
}

TEST(HtmlText, HTMLUnescapeDecodesWhatItKnowsAndKeepsTheRest) {
    // References are decoded once: "&amp;lt;" gives "&lt;" and not "<". Zero, a surrogate and a
    // number beyond Unicode each become U+FFFD, the bytes EF BF BD.
    const std::vector<TextCase> cases = {
        {"a&amp;b&lt;c&gt;&quot;d&quot;&apos;", "a&b<c>\"d\"'"},
        {"&#233;t&#xE9; &#X20AC;&nbsp;&pound;", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\xC2\xA0\xC2\xA3"},
        {"&#0;&#xD800;&#99999999999;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        // Not references, or not ones it knows: as written.
        {"fish & chips; &unknown; &#; &#x; &#12a; &amp",
         "fish & chips; &unknown; &#; &#x; &#12a; &amp"},
        {"&amp;lt;", "&lt;"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HTMLUnescape(c.input), c.expected) << c.input;
    // Escaping and then unescaping must return the same text, even when it already holds something
    // that looks like an entity.
    for (const std::string text : {"Tom & Jerry <3> \"x\"", "&amp; typed", "plain"})
        EXPECT_EQ(HTMLUnescape(HTMLEscape(text)), text);
}

TEST(HtmlText, HTMLEscapeLinesBreaksLines) {
    // A \r\n pair counts as one break, not two, and a break at the end is kept: "one\r\n\r\n"
    // gives two <br/>.
    const std::vector<TextCase> cases = {
        {"one\r\ntwo<", "one<br/>two&lt;"},
        {"one\ntwo", "one<br/>two"},
        {"one\r\n\r\n", "one<br/><br/>"},
    };
    for (const auto& c : cases) EXPECT_EQ(HTMLEscapeLines(c.input), c.expected) << c.input;
}

TEST(HtmlText, CommaTextToHTMLLinesEscapesEachItem) {
    // A <br/> follows every item, the last one too, so three items give three breaks and an empty
    // list gives none. The quotes around an item are not part of it.
    EXPECT_EQ(CommaTextToHTMLLines(R"(a,"b c","<x>")"), "a<br/>b c<br/>&lt;x&gt;<br/>");
    EXPECT_EQ(CommaTextToHTMLLines(""), "");
}

TEST(HtmlText, XMLEscapeKeepsEscapesOrDropsEachCharacter) {
    // Printable ASCII stays, four markup characters become named entities, well-formed characters
    // beyond ASCII become decimal references (C2 A3 is U+00A3, so &#163;) and control characters
    // vanish. Some literals are split because a hex escape takes in every hex digit after it:
    // "\xA3" followed directly by 5 would be read as one number. C0 AF is an overlong form and ED
    // A0 80 a surrogate, so neither counts as UTF-8.
    const std::vector<TextCase> cases = {
        {"a\r\nb\tc", "abc"},
        {"x='1'; y=2", "x='1'; y=2"},
        {"!#$%()*+,-./:;?@[\\]^_`{|}~", "!#$%()*+,-./:;?@[\\]^_`{|}~"},
        {"\"&<>", "&quot;&amp;&lt;&gt;"},
        {"\xC2\xA3"
         "5",
         "&#163;5"},
        {"\xE2\x82\xAC", "&#8364;"},
        {"\xF0\x9F\x98\x80", "&#128512;"},
        {std::string("a\0b\x7F", 4), "ab"},
        // Bytes that are not well-formed UTF-8 are dropped one by one.
        {"a\xFF"
         "b",
         "ab"},
        {"a\xC3", "a"},
        {"\xC0\xAF!", "!"},
        {"\xED\xA0\x80!", "!"},
    };
    for (const auto& c : cases) EXPECT_EQ(XMLEscape(c.input), c.expected) << c.input;
}

// Nothing in the text can end the string, the rule or the style element around it.
TEST(HtmlText, CSSStringEscapesEverythingButLettersDigitsAndBlanks) {
    // An escape is a backslash, the hex code and a blank that ends it. In "a\b" the blank keeps
    // the b from being read as a third hex digit after 5c. After "Tom & " two blanks follow 26:
    // one ends the escape, the other is the text's own.
    const std::vector<TextCase> cases = {
        {"Toy Library 2", "\"Toy Library 2\""},
        {"Tom & \"Jerry\"", "\"Tom \\26  \\22 Jerry\\22 \""},
        {"a\\b", "\"a\\5c b\""},
        {"x\";} body{display:none", "\"x\\22 \\3b \\7d  body\\7b display\\3a none\""},
        {"</style><script>", "\"\\3c \\2f style\\3e \\3c script\\3e \""},
        {"line\nbreak\t", "\"line\\a break\\9 \""},
        {"caf\xC3\xA9 \xE2\x82\xAC", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
        // Bytes that are not UTF-8 are dropped.
        {"a\xFF"
         "b",
         "\"ab\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(CSSString(c.input), c.expected) << c.input;
}

TEST(HtmlText, RemoveNotForPrintCutsMarkedParts) {
    // A part is cut from a PRINTOFF to the next PRINTON, markers included, so a second PRINTOFF in
    // between goes with it. A PRINTOFF without an end loses only its marker, and a PRINTON without
    // a start stays.
    const std::vector<TextCase> cases = {
        {"a<!-- PRINTOFF -->b<!-- PRINTON -->c", "ac"},
        {"a<!-- PRINTOFF -->b", "ab"},
        {"a<!-- PRINTON -->b", "a<!-- PRINTON -->b"},
        {"1<!-- PRINTOFF -->2<!-- PRINTON -->3<!-- PRINTOFF -->4<!-- PRINTON -->5", "135"},
        {"<!-- PRINTOFF --><!-- PRINTOFF -->x<!-- PRINTON -->y", "y"},
    };
    for (const auto& c : cases) EXPECT_EQ(RemoveNotForPrint(c.input), c.expected) << c.input;
}

TEST(HtmlText, GetDocumentTitleReadsTheTitleElement) {
    // 250 characters of two bytes each. Doubled in the last case, they show that the title is cut
    // at 250 characters, not bytes, and never in the middle of one.
    const std::string e250 = [] {
        std::string s;
        for (int i = 0; i < 250; ++i) s += "\xC3\xA9";
        return s;
    }();
    // No title element gives "untitled", but one without its end gives "no title". The closing tag
    // is 8 characters long, so 1016 + 8 = 1024 just fits and 1017 is one too many.
    const std::vector<TextCase> cases = {
        {"<html><head></head></html>", "untitled"},
        {"<html><head><title>Book out</title></head>", "Book out"},
        {"<title></title>", ""},
        {"<title>Book out", "no title"},
        // The closing tag must end within 1024 characters of the opening one.
        {"<title>" + std::string(1016, 'x') + "</title>", std::string(250, 'x')},
        {"<title>" + std::string(1017, 'x') + "</title>", "no title"},
        {"<title>" + std::string(300, 'y') + "</title>", std::string(250, 'y')},
        {"<title>" + e250 + e250 + "</title>", e250},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDocumentTitle(c.input), c.expected) << c.input.substr(0, 40);
}

class FileURLTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Program().folders;
        // mkdtemp writes the real name over the six X's, so it needs a string it may change, and
        // `pattern` holds the path of the new directory afterwards.
        std::string pattern = (fs::temp_directory_path() / "playdex-fileurl-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        Program().folders = TFolders::For(PLAYDEX_BUILD_DIR, temp_);
    }
    void TearDown() override {
        // The folders are global to the program: left unrestored, they would point later tests at
        // a directory that is about to be removed.
        Program().folders = saved_;
        fs::remove_all(temp_);
    }

    TFolders saved_;
    fs::path temp_;
};

TEST_F(FileURLTest, ServedFoldersGiveTheirAddresses) {
    const TFolders& f = Program().folders;
    // Bytes with a meaning in an address are percent-encoded one by one, so the two bytes of é
    // give %C3%A9, while "~" and the slashes stay. A ".." is resolved before the folder is
    // matched.
    const std::vector<std::pair<fs::path, std::string>> cases = {
        {f.programImages / "toolbar" / "new toy.png", "/images/toolbar/new%20toy.png"},
        {f.dataImages / "T001-01.jpg", "/pictures/T001-01.jpg"},
        {f.dataImages / "a&b#c%d~e.jpg", "/pictures/a%26b%23c%25d~e.jpg"},
        {f.dataImages / "th\xC3\xA9.jpg", "/pictures/th%C3%A9.jpg"},
        {f.userGuide / "index.html", "/userguide/index.html"},
        {f.dataImages / "sub" / ".." / "x.jpg", "/pictures/x.jpg"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(FileURL(path), expected) << path;
}

TEST_F(FileURLTest, PathsOutsideTheServedFoldersGiveNothing) {
    const TFolders& f = Program().folders;
    // The second path begins with a served folder's name but leaves it through "..", so comparing
    // the beginning of the raw path would wrongly accept it. The folder itself and an empty path
    // have no address either.
    for (const fs::path& path : {temp_ / "elsewhere.png", f.dataImages / ".." / "data" / "x.db",
                                 f.dataImages, fs::path("/etc/passwd"), fs::path()})
        EXPECT_EQ(FileURL(path), "") << path;
}

}  // namespace
}  // namespace playdex
