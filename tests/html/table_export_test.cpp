// The last table of a page as comma-separated values.
#include "html/table_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/html_text.h"

namespace playdex {
namespace {

// The byte-order mark stands in front of each expected file, so it is kept here once and joined on
// when comparing. A table without cells therefore still exports as these three bytes.
const std::string Bom = "\xEF\xBB\xBF";

// One page and the file expected from it. The description in what is printed when the case fails,
// as the pages are hard to tell apart.
struct TExportCase {
    const char* what;
    std::string page;
    std::string rows;  // the file without its byte-order mark
};

TEST(TableExport, WritesTheLastTableAsCSV) {
    // Expected rows end in CR LF, the last one too. Inside a cell a br tag becomes a bare LF,
    // while a CR LF from the source is kept. The apostrophe that disarms a formula goes in before
    // the quoting, so =1,2 comes out as "'=1,2" with the apostrophe inside the quotes. The literal
    // with the pound sign is split before its 5 because a hex escape would otherwise take the 5 as
    // another digit.
    const std::vector<TExportCase> cases = {
        {"plain cells", "<table><tr><td>a</td><td>b</td></tr><tr><td>1</td><td>2</td></tr></table>",
         "a,b\r\n1,2\r\n"},
        {"quoting",
         "<table><tr><td>Ark, big</td><td>say &quot;hi&quot;</td><td>x\"y</td></tr></table>",
         "\"Ark, big\",\"say \"\"hi\"\"\",\"x\"\"y\"\r\n"},
        {"a line break tag and a line break in the source",
         "<table><tr><td>one<br/>two</td><td>three\r\nfour</td></tr></table>",
         "\"one\ntwo\",\"three\r\nfour\"\r\n"},
        {"line break tags before the first text and after the last show nothing",
         "<table><tr><td><br/>a<br><br />b<BR></td><td><br/></td><td>c</td></tr></table>",
         "\"a\n\nb\",,c\r\n"},
        {"formulas made inert",
         "<table><tr><td>=SUM(A1)</td><td>+1</td><td>-2</td><td>@cmd</td><td>a=b</td></tr>"
         "</table>",
         "'=SUM(A1),'+1,'-2,'@cmd,a=b\r\n"},
        {"an inert formula that must be quoted too", "<table><tr><td>=1,2</td></tr></table>",
         "\"'=1,2\"\r\n"},
        {"the last of several tables, whatever the case of its tags",
         "<TABLE><TR><TD>first</TD></TR></TABLE><p>between</p>"
         "<Table class=\"x\"><Tr><Td>last</Td></Tr></Table>",
         "last\r\n"},
        {"a table inside a cell is the last one opened",
         "<table><tr><td>outer<table><tr><td>inner</td></tr></table></td></tr>"
         "<tr><td>outer again</td></tr></table>",
         "inner\r\n"},
        {"entities, tags in a cell and text outside the cells",
         "<table>caption<tr VALIGN=\"top\"><th><b>Name</b></th><td><a href=\"toy://AB1/1\">AB1/1"
         "</a></td></tr><tr><td>Tom &amp; Jerry &lt;3&gt;</td><td>&#233;t&#xE9;&nbsp;&pound;5"
         "</td><td>&#0;&#99999999999;&#xD800;</td></tr></table>",
         "Name,AB1/1\r\nTom & Jerry <3>,\xC3\xA9t\xC3\xA9 \xC2\xA3"
         "5,\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\r\n"},
        {"what only looks like an entity or a tag stays as written",
         "<table><tr><td>fish & chips</td><td>&unknown;</td><td>a < b</td></tr></table>",
         "fish & chips,&unknown;,a < b\r\n"},
        {"rows without cells write nothing, empty cells are kept",
         "<table><tr></tr><tr><td></td><td>x</td><td></td></tr></table>", ",x,\r\n"},
        {"end tags left out, as browsers allow",
         "<table><tbody><tr><td>a<td>b<tr><td>c</tbody><tbody><td>d</table>", "a,b\r\nc\r\nd\r\n"},
        {"a quoted attribute holding a closing bracket",
         "<table><tr><td title=\"a>b\">cell</td><td title='c>d' class=e>f</td></tr></table>",
         "cell,f\r\n"},
        {"comments, scripts and styles are passed over",
         "<table><!-- <table><tr><td>not this</td></tr></table> --><tr><td>x<!-- no --></td>"
         "<td><script>var t = '<table>';</script>y<style>td{}</style></td></tr></table>"
         "<!-- PRINTOFF --><script>'<table>'</script>",
         "x,y\r\n"},
        {"an unclosed table at the end of the page", "<table><tr><td>a</td><td>b", "a,b\r\n"},
        {"a table without cells", "<table></table>", ""},
    };
    // The whole file is compared, so a stray row, a missing line end or a second mark would show.
    // EXPECT lets the remaining cases run after a failure.
    for (const auto& c : cases) EXPECT_EQ(exportTable(c.page), Bom + c.rows) << c.what;
}

// The tag name must match as a whole, which is why tab le and tables do not count, and neither
// does a table inside a comment or one written with entities. An empty table is different: it
// exports without an error.
TEST(TableExport, APageWithoutATableSaysSo) {
    for (const std::string page :
         {"", "<html><body><p>No tables here</p></body></html>", "<tab le>", "<!-- <table> -->",
          "<p>a &lt;table&gt; in words</p>", "<tables>"}) {
        try {
            // The next line is reached only when nothing was thrown. An exception of another type
            // is not caught here and fails the test by itself.
            exportTable(page);
            ADD_FAILURE() << "no error for " << page;
        } catch (const ETableExportError& e) {
            EXPECT_EQ(e.Text(), "There are no tables to export from the document.") << page;
        }
    }
}

// A comma, a quote, CR or LF brings quotes, and inner quotes are doubled. A leading minus or tab
// gets an apostrophe, which alone does not call for quotes: -5 becomes '-5. An apostrophe within
// the text changes nothing.
TEST(TableExport, CSVFieldsAreQuotedOnlyWhenTheyMustBe) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"x\"", "\"say \"\"x\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"-5", "'-5"},
        {"\tTab", "'\tTab"},
        {"it's", "it's"},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(CSVField(text), field) << text;
}

// A line break goes in where a closing bracket is directly followed by an opening one. In ><><
// that happens twice, after the first and the third character. A space between the brackets is
// enough to leave the text alone.
TEST(HtmlText, SourceTagsOnLinesBreaksEveryPairOfTags) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<html><body><p>a</p></body></html>", "<html>\n<body>\n<p>a</p>\n</body>\n</html>"},
        {"><><", ">\n<>\n<"},
        {"a > < b", "a > < b"},
        {"", ""},
    };
    for (const auto& [source, shown] : cases) EXPECT_EQ(SourceTagsOnLines(source), shown);
}

}  // namespace
}  // namespace playdex
