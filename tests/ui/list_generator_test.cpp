// Lists: the query run by name or as text, the row limit, the counts, the columns, failures,
// progress, and the list views of the find dialogs.
#include "ui/list_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/database.h"
#include "db/statement.h"
#include "domain/domain_test_support.h"
#include "domain/html_rows.h"
#include "html/html_text.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

TFormFields Form(std::vector<std::pair<std::string, std::string>> pairs) {
    return TFormFields(std::move(pairs));
}

// The toys whose name is like a pattern: number, name and the price, right-aligned.
class TToyNames : public TListGenerator {
  public:
    // The query has one placeholder, and the pattern % makes it match every name. ColumnCount has
    // to agree with the three columns that ColumnDef describes and the three cells that AddHTMLRow
    // writes.
    TToyNames() {
        Title = "Toys like <this> & \"that\"";
        Query =
            "select Oid, UserToyNum, Name, Price from Toys where Name like ? "
            "order by UserToyNum";
        Parameters = {"%"};
        ColumnCount = 3;
    }
    // Each entry gives caption, width, alignment and type. Alignment 0 adds nothing to the cell, 1
    // sets it right and 2 centres it. An index outside 0 to 2 gets the defaults of the base class.
    void ColumnDef(int index, TColumnDef& def) override {
        const TColumnDef defs[] = {
            {"Number", 60, 0, 'T'}, {"Name <i>", 200, 2, 'S'}, {"Cost", 70, 1, '#'}};
        if (index >= 0 && index < 3)
            def = defs[index];
        else
            TListGenerator::ColumnDef(index, def);
    }
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override {
        table.StartRow();
        // Texts from the database are escaped here, since a name may hold markup; the price is a
        // number and goes in as it is.
        table.AddItem(HTMLEscape(row.FieldByName("UserToyNum").AsString()));
        table.AddItem(HTMLEscape(row.FieldByName("Name").AsString()));
        table.AddItem(row.FieldByName("Price").AsString());
        table.EndRow();
    }
    // In a list view the number is the caption, column 0, and the sub-items follow as columns 1
    // and 2. Column 2 therefore holds the Oid, although its heading from ColumnDef says "Cost".
    void AddListItem(const TStatement& row, TListControl& list) override {
        auto& item = list.AddItem(row.FieldByName("UserToyNum").AsString());
        item.subItems = {row.FieldByName("Name").AsString(), row.FieldByName("Oid").AsString()};
    }
};

class ListGeneratorTest : public SchemaDatabaseTest {
  protected:
    // The counter runs on over several calls, so numbers stay unique within a test. Toy n has Oid
    // n, number A followed by 1000 + n, and price n * 100: the first is A1001 at 100.
    void AddToys(int count, const std::string& name = "Ball") {
        for (int i = 0; i < count; ++i) {
            ++next_;
            ExecSQL(
                "insert into Toys (Oid, ToyNum, UserToyNum, Name, Price) values (?, ?, ?, ?, ?)",
                {next_, "A   " + std::to_string(1000 + next_) + "/01",
                 "A" + std::to_string(1000 + next_), name, next_ * 100});
        }
    }
    // A wrong result is reported but does not stop the test, and the page is returned in either
    // case, so that a test can also look at the error page.
    std::string Page(TListGenerator& list, bool expected = true) {
        THTMLGenerator page;
        EXPECT_EQ(list.GenerateHTML(page), expected);
        return page.GetText();
    }
    int next_ = 0;
};

TEST_F(ListGeneratorTest, ANamedStatementWithParametersRunsUnderItsCountedName) {
    struct Case {
        std::string query;
        std::vector<TSqlValue> parameters;
        std::string runs;
    };
    // A query starting with # is a name and gets an underscore and the number of its parameters,
    // so "#TOYS" with two becomes "#TOYS_2". Without parameters the name stays as it is, and SQL
    // text is not changed at all.
    const std::vector<Case> cases = {
        {"#TOYS", {"A", 2}, "#TOYS_2"},
        {"#TOYS", {}, "#TOYS"},
        {"#SEARCHCHILDNAME", {"%"}, "#SEARCHCHILDNAME_1"},
        {"select 1 where ? = ?", {1, 1}, "select 1 where ? = ?"},
    };
    for (const Case& c : cases) {
        TListGenerator list;
        list.Query = c.query;
        list.Parameters = c.parameters;
        EXPECT_EQ(list.StatementName(), c.runs) << c.query;
    }
    // There is no statement SQL_TOYS_2, and the failure names the one that was looked for.
    TListGenerator toys;
    toys.Query = "#TOYS";
    toys.Parameters = {"A", 2};
    const std::string page = Page(toys, false);
    EXPECT_TRUE(Has(page, "There was an error whilst trying to generate your list.")) << page;
    EXPECT_TRUE(Has(page, "SQL_TOYS_2")) << page;
    // A named statement that exists runs with its parameter bound.
    TListGenerator children;
    children.Query = "#SEARCHCHILDNAME";
    children.Parameters = {"%"};
    ExecSQL("insert into Children (Oid, Name) values (1, 'ANN')");
    ExecSQL("insert into Children (Oid, Name) values (2, 'BOB')");
    Page(children);
    EXPECT_EQ(children.Count, 2);
}

TEST_F(ListGeneratorTest, AListLongerThanMaxRowsStopsThereAndSaysSo) {
    AddToys(8);
    struct Case {
        int maxRows;
        int count;
        bool cut;
    };
    // Eight toys are found each time. A limit of 5 cuts the list, a limit of exactly 8 does not,
    // and a large limit has no effect.
    for (const Case& c : {Case{5, 5, true}, Case{8, 8, false}, Case{5000, 8, false}}) {
        TToyNames list;
        list.MaxRows = c.maxRows;
        const std::string page = Page(list);
        // The extra row is the heading. The notice about a cut list is not a table row on this
        // page, unlike in GenerateHTMLResults.
        EXPECT_EQ(HtmlRows(page).size(), static_cast<std::size_t>(c.count) + 1) << c.maxRows;
        EXPECT_EQ(list.Count, c.count);
        // Found counts all matches, also those past the limit, while Count and the items text
        // cover only the rows shown.
        EXPECT_EQ(list.Found, 8);
        EXPECT_EQ(list.Truncated(), c.cut);
        EXPECT_EQ(list.ItemsText(), std::to_string(c.count) + " items.");
        EXPECT_EQ(Has(page, "Only the first 5 of 8 items are shown."), c.cut) << c.maxRows;
    }
}

TEST_F(ListGeneratorTest, TheCountTexts) {
    for (int toys : {0, 1, 2}) {
        // Toys stay in the table from one round to the next, so adding none, one and one more
        // gives 0, 1 and 2.
        AddToys(toys == 0 ? 0 : 1);
        TToyNames list;
        Page(list);
        EXPECT_EQ(list.Count, toys);
        EXPECT_EQ(list.ItemsText(), toys == 1 ? "1 item." : std::to_string(toys) + " items.");
    }
}

TEST_F(ListGeneratorTest, ColumnsGiveTheirCaptionsAndAlignment) {
    AddToys(1, "Kite");
    TToyNames list;
    const std::string page = Page(list);
    const auto rows = HtmlRows(page);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (THtmlRow{"<b>Number</b>", "<b>Name &lt;i&gt;</b>", "<b>Cost</b>"}));
    EXPECT_TRUE(Has(page,
                    "<tr VALIGN=\"top\"><td>A1001</td><td ALIGN=\"CENTER\">Kite</td><td "
                    "ALIGN=\"RIGHT\">100</td></tr>"))
        << page;
    EXPECT_TRUE(Has(page, "CELLSPACING=12"));
    EXPECT_TRUE(Has(page, "<title>Toys like &lt;this&gt; &amp; &quot;that&quot;</title>"));
    EXPECT_FALSE(Has(page, "<this>"));

    EXPECT_EQ(list.ColumnType(0), 'T');
    EXPECT_EQ(list.ColumnType(2), '#');
    // An index past the last column, or a negative one, gives the default type instead of failing.
    EXPECT_EQ(list.ColumnType(3), 'S');
    EXPECT_EQ(list.ColumnType(-1), 'S');
    TListGenerator::TColumnDef def;
    TListGenerator plain;
    plain.ColumnDef(0, def);
    EXPECT_EQ(def.Caption, "X");
    EXPECT_EQ(def.Width, 85);
    EXPECT_EQ(def.Alignment, 0);
    EXPECT_EQ(def.Type, 'S');
}

TEST_F(ListGeneratorTest, AFailedListKeepsNoCountFromTheRunBefore) {
    AddToys(3);
    TToyNames list;
    Page(list);
    // Makes sure that there was a count to lose; otherwise the 0 after the failed run would prove
    // nothing.
    ASSERT_EQ(list.Count, 3);
    // Without its table the same query fails on the second run, with the list object still holding
    // the results of the first.
    ExecSQL("drop table Toys");
    const std::string page = Page(list, false);
    EXPECT_EQ(list.Count, 0);
    EXPECT_FALSE(list.Truncated());
    EXPECT_TRUE(Has(page, "Serious Error"));
    EXPECT_TRUE(Has(page, "There was an error whilst trying to generate your list."));
    EXPECT_FALSE(Has(page, "<b>Number</b>"));  // the page is replaced, not half a list

    // A list without a query reports failure through its return value and shows the same error
    // page.
    TListGenerator nothing;
    EXPECT_FALSE(nothing.OpenQuery());
    EXPECT_TRUE(
        Has(Page(nothing, false), "There was an error whilst trying to generate your list."));
}

// A row that fails stops the list: the data set is closed and the error page shown.
class TFailingRows : public TToyNames {
  public:
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override {
        // The first row is written before the second one throws, so the failure falls in the
        // middle of the list. The counter is not reset, which makes an object good for one run
        // only.
        if (++rows_ == 2) throw std::runtime_error("row two is bad");
        TToyNames::AddHTMLRow(row, table);
    }
    int rows_ = 0;
};

TEST_F(ListGeneratorTest, AFailingRowShowsTheErrorPage) {
    AddToys(3);
    TFailingRows list;
    const std::string page = Page(list, false);
    // The text of the exception reaches the user on the error page, and the row already written is
    // not counted.
    EXPECT_TRUE(Has(page, "row two is bad"));
    EXPECT_EQ(list.Count, 0);
}

TEST_F(ListGeneratorTest, ProgressAndBusyCursorThroughTheGivenWindow) {
    AddToys(4);
    // Two windows are in play: this one stands for the program's window, and the next is given to
    // the list itself through App.
    TRecordingApp recording;
    TApp window;
    std::vector<std::string> statuses;
    std::vector<int> percents;
    window.OnStatusChange = [&](const std::string& text) { statuses.push_back(text); };
    window.OnPercentageChange = [&](int percent) { percents.push_back(percent); };
    TToyNames list;
    list.App = &window;
    Page(list);
    EXPECT_EQ(statuses, std::vector<std::string>{"Searching database..."});
    // Progress is told after each row as a share of the rows found: one of four is 25, and the
    // last is 100.
    EXPECT_EQ(percents, (std::vector<int>{25, 50, 75, 100}));
    // The busy state has to be ended by the time the list is done.
    EXPECT_FALSE(window.IsBusy());
    EXPECT_TRUE(recording.statuses.empty());  // the program's window was not told

    // Without a window of its own, the program's.
    TToyNames other;
    Page(other);
    EXPECT_EQ(recording.statuses, std::vector<std::string>{"Searching database..."});
    EXPECT_EQ(recording.percents.back(), 100);
}

TEST_F(ListGeneratorTest, ResultsAreAppendedToTheCallersTable) {
    AddToys(3);
    THTMLTable table;
    // The caller opens and closes the table; the list adds only its rows, without a heading, so
    // the first row is already a toy.
    table.StartTable();
    TToyNames list;
    list.MaxRows = 2;
    EXPECT_TRUE(list.GenerateHTMLResults(table));
    table.EndTable();
    const auto rows = HtmlRows(table.GetText());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "A1001");
    EXPECT_EQ(rows[1][0], "A1002");
    // In a caller's table the notice is a row of its own, one cell spanning the list's three
    // columns. Two toys and the notice make the 3 rows.
    EXPECT_EQ(rows[2], (THtmlRow{"<b>Only the first 2 of 3 items are shown.</b>"}));
    EXPECT_TRUE(Has(table.GetText(), "COLSPAN = 3"));
    EXPECT_EQ(list.Count, 2);

    ExecSQL("drop table Toys");
    // A failed query must leave the caller's table as it was, here empty, with no error text
    // written into it.
    THTMLTable failed;
    EXPECT_FALSE(list.GenerateHTMLResults(failed));
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(failed.GetText(), "");
}

TEST_F(ListGeneratorTest, AListViewIsFilledAndItsSelectionReadFromThePostedForm) {
    AddToys(3, "Doll <b>");
    TToyNames list;
    // Tells the list which column identifies a row: column 2 is the second sub-item, the Oid set
    // in AddListItem.
    list.OIDColumn = 2;
    TListControl view("Found", true);
    list.SetColumns(view);
    ASSERT_EQ(view.Columns.size(), 3u);
    // The list view keeps captions as plain text here, with the angle brackets still unescaped.
    EXPECT_EQ(view.Columns[1].caption, "Name <i>");
    EXPECT_EQ(view.Columns[2].alignment, 1);
    EXPECT_EQ(view.Columns[2].width, 70);
    EXPECT_TRUE(list.Generate(view));
    EXPECT_EQ(list.Count, 3);
    // With nothing selected the identifier is an empty string.
    EXPECT_EQ(list.SelectedOID(view), "");

    const std::string html = view.HTML();
    EXPECT_TRUE(Has(html, "<input type=\"checkbox\" name=\"Found\" id=\"Found_0\" value=\"0\" />"));
    EXPECT_TRUE(Has(html, "Doll &lt;b&gt;"));
    EXPECT_FALSE(Has(html, "Doll <b>"));

    // Rows 2 and 0 chosen; anything that is not a row of the list is ignored.
    view.ReadSelection(Form({{"Found", "2"},
                             {"Other", "1"},
                             {"Found", "7"},
                             {"Found", "-1"},
                             {"Found", "1x"},
                             {"Found", "0"}}));
    // Posted as 2 and then 0, the choices come back in row order. Row 7 is past the three rows, -1
    // is negative, 1x is not wholly a number, and "Other" is another field.
    EXPECT_EQ(view.SelectedIndexes(), (std::vector<int>{0, 2}));
    // SelectedOID gives the first selected row only, row 0 with Oid 1; ListSelectedOIDs gives all
    // of them, so row 2 adds Oid 3.
    EXPECT_EQ(list.SelectedOID(view), "1");
    std::vector<std::string> oids;
    list.ListSelectedOIDs(view, oids);
    EXPECT_EQ(oids, (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(Has(view.HTML(), "id=\"Found_2\" value=\"2\" checked />"));

    // One choice only: the first row posted; the caption is the identifier.
    TListControl single("Found", false);
    TToyNames captions;
    captions.Generate(single);
    single.ReadSelection(Form({{"Found", "1"}, {"Found", "2"}}));
    EXPECT_EQ(single.SelectedIndexes(), std::vector<int>{1});
    // OIDColumn was not set on this list, so the caption of row 1 is returned, the second toy's
    // number.
    EXPECT_EQ(captions.SelectedOID(single), "A1002");
    EXPECT_TRUE(Has(single.HTML(), "type=\"radio\""));
}

TEST_F(ListGeneratorTest, AFindDialogClosesOnlyWithAChoice) {
    AddToys(3);
    TListDialog dialog("Find a <toy>", false);
    dialog.HelpText = "Choose one & click Ok";
    TToyNames list;
    list.MaxRows = 2;
    // Fills the dialog's own list, and the notice about a cut list becomes the dialog's message.
    EXPECT_TRUE(list.GenerateList(dialog));
    EXPECT_EQ(dialog.List.ItemCount(), 2);
    EXPECT_EQ(dialog.Message, "Only the first 2 of 3 items are shown.");
    const std::string page = dialog.Page();
    EXPECT_TRUE(Has(page, "<title>Find a &lt;toy&gt;</title>"));
    EXPECT_TRUE(Has(page, "Choose one &amp; click Ok"));
    EXPECT_TRUE(Has(page, "Only the first 2 of 3 items are shown."));

    // Row 9 does not exist, so this counts as no choice. The result stays None, which keeps the
    // dialog open with a message asking for one.
    dialog.Submit("Ok", Form({{"ListItem", "9"}}));
    EXPECT_EQ(dialog.ModalResult, TModalResult::None);
    EXPECT_EQ(dialog.Message, "Please choose an item from the list.");
    dialog.Submit("Ok", Form({{"ListItem", "1"}}));
    EXPECT_EQ(dialog.ModalResult, TModalResult::Ok);
    EXPECT_EQ(list.SelectedOID(dialog.List), "A1002");

    TListDialog cancelled("Find", true);
    // Cancel closes the dialog whether or not a row was posted with it.
    cancelled.Submit("Cancel", Form({{"ListItem", "0"}}));
    EXPECT_EQ(cancelled.ModalResult, TModalResult::Cancel);
}

TEST_F(ListGeneratorTest, NothingFoundCanBeToldInAnInformationBox) {
    TRecordingApp recording;
    TToyNames list;
    list.ZeroItemsText = "There are no toys like that.";
    TListControl view;
    // Finding nothing is not a failure, so this returns true; the message is a separate step that
    // the caller asks for.
    EXPECT_TRUE(list.Generate(view));
    list.ShowMsgZeroItems();
    ASSERT_EQ(recording.messages.size(), 1u);
    EXPECT_EQ(recording.messages[0].first, TMessageKind::Information);
    EXPECT_EQ(recording.messages[0].second, "There are no toys like that.");
    AddToys(1);
    list.Generate(view);
    // Once a toy is found the same call stays silent, so the number of messages is still 1.
    list.ShowMsgZeroItems();
    EXPECT_EQ(recording.messages.size(), 1u);
}

}  // namespace
}  // namespace playdex::testing
