/*
 * Tests extra fields from definition to web page and back. Definitions are rows of the ExtraField
 * table, read through a cache that has to be told of changes; they decide which entry rows a form
 * gets and which submitted values are accepted. The values live in a memo on each record, where a
 * value of several lines is kept as a marked list. Both directions are covered: values written out
 * as escaped HTML, and form fields read back into the memo.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/logging.h"
#include "db/db_test_support.h"
#include "domain/extra_field.h"
#include "domain/extra_field_definitions.h"
#include "html/form_fields.h"
#include "html/html_builders.h"
#include "support/log_capture.h"
#include "support/text_checks.h"
#include "ui/extra_field_html.h"

namespace playdex {
namespace {

using testing::Has;

using testing::TLogCapture;

// Letters, digits and single blanks stay, and everything else is dropped without leaving a blank
// behind: a tab vanishes, and so do the letters outside ASCII in the German word. A name may end
// up empty. In the long case the 32nd character is the blank, so 31 letters remain.
TEST(ExtraFieldName, TypedNamesAreMadeSafe) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  Shoe  size!! (UK)", "Shoe size UK"},
        {"Colour", "Colour"},
        {"!!!", ""},
        {"", ""},
        {"a\tb", "ab"},
        {"Größe 2", "Gre 2"},
        // Cut at 32 characters, and a blank left at the cut is dropped too.
        {"abcdefghijklmnopqrstuvwxyzabcde fghij", "abcdefghijklmnopqrstuvwxyzabcde"},
        {std::string(40, 'x'), std::string(32, 'x')},
    };
    for (const auto& [typed, expected] : cases) EXPECT_EQ(ExtraFieldName(typed), expected) << typed;
}

// The leading [*] marks a list. Its items are joined by one blank and the item holding just blanks
// is left out; text without the mark passes through unchanged.
TEST(ExtraFieldName, AListValueShowsAsOneLine) {
    EXPECT_EQ(ListValueAsLine("[*]Red,\"  \",\"Dark Blue\""), "Red Dark Blue");
    EXPECT_EQ(ListValueAsLine("plain"), "plain");
}

// A record of the kind that keeps its notes in a column of its own.
class TTestMember : public TObjectExtPersistant {
  public:
    // The table name is all that sets this class apart from a plain TObjectExtPersistant.
    TTestMember() { TableName = "Members"; }
};

// The cache of definitions outlives a single test while the database does not, so it is marked as
// changed both before and after each test. Otherwise a test could see definitions from the
// database of the one before.
class ExtraFieldTest : public testing::SchemaDatabaseTest {
  protected:
    void SetUp() override {
        SchemaDatabaseTest::SetUp();
        MarkDefinitionsChanged();
    }
    void TearDown() override {
        MarkDefinitionsChanged();
        SchemaDatabaseTest::TearDown();
    }
    static TExtraField Define(const std::string& name, TExtraFieldType type,
                              std::string_view object, std::vector<std::string> codes = {}) {
        TExtraField definition;
        definition.Name = name;
        definition.FieldType = type;
        definition.Object = std::string(object);
        if (!codes.empty()) definition.SetCodeList(std::move(codes));
        EXPECT_TRUE(definition.New());
        // Makes the next call of Definitions() read the table again and find this row.
        MarkDefinitionsChanged();
        return definition;
    }
};

TEST_F(ExtraFieldTest, TheTypeIsReadFromItsFirstLetter) {
    const std::vector<std::pair<std::string, TExtraFieldType>> cases = {
        {"M", TExtraFieldType::MultipleLines}, {"C", TExtraFieldType::Code},
        {"S", TExtraFieldType::SingleLine},    {"", TExtraFieldType::SingleLine},
        {"X", TExtraFieldType::SingleLine},    {"Multiple", TExtraFieldType::MultipleLines}};
    int n = 0;
    for (const auto& [type, expected] : cases) {
        const std::string name = "Field" + std::to_string(n++);
        // Written with SQL so that the column can hold texts such as "X" or nothing at all. Just M
        // and C choose another type; anything else falls back to a single line.
        ExecSQL("INSERT INTO ExtraField (Oid, Name, Object, Type) VALUES (?, ?, 'Toy', ?)",
                {n, name, type});
        TExtraField definition;
        ASSERT_TRUE(definition.Open(name));
        EXPECT_EQ(definition.FieldType, expected) << type;
    }
}

TEST_F(ExtraFieldTest, DefinitionsAreFoundByNameAndKeepTheirSortedCodes) {
    const TExtraField saved =
        Define("Shoe size", TExtraFieldType::Code, MemberObject, {"small", "Large", "Medium"});
    TExtraField definition;
    // Blanks around the name and its case are ignored in the search, but the object then holds the
    // name as it was stored.
    ASSERT_TRUE(definition.Open("  SHOE SIZE "));
    EXPECT_EQ(definition.Name, "Shoe size");
    EXPECT_EQ(definition.Object, "Member");
    EXPECT_EQ(definition.CodeList(), (std::vector<std::string>{"Large", "Medium", "small"}));
    EXPECT_EQ(definition.ExtraFieldsText, "");
    EXPECT_TRUE(DefinitionExists("shoe size"));
    // The name is compared as a plain value: quotes do not end it, and % and _ do not act as
    // wildcards.
    for (const std::string hostile : {"Shoe size' OR '1'='1", "%", "_hoe size", "Name"})
        EXPECT_FALSE(DefinitionExists(hostile)) << hostile;
    // Closing must also reset the type and the codes, or the next definition opened in this object
    // could inherit them.
    definition.Close();
    EXPECT_EQ(definition.Name, "");
    EXPECT_EQ(definition.FieldType, TExtraFieldType::SingleLine);
    EXPECT_TRUE(definition.CodeList().empty());
}

TEST_F(ExtraFieldTest, TheCacheIsOrderedAndReadAgainAfterAChange) {
    Define("Zebra", TExtraFieldType::SingleLine, ToyObject);
    Define("Age", TExtraFieldType::MultipleLines, ToyObject);
    Define("Bus", TExtraFieldType::Code, MemberObject, {"1"});
    std::vector<std::string> names;
    for (const auto& definition : Definitions()) names.push_back(definition.Name);
    // Ordered by kind of record first and by name second, so the member field Bus comes before the
    // toy field Age.
    EXPECT_EQ(names, (std::vector<std::string>{"Bus", "Age", "Zebra"}));

    // SQL run directly does not tell the cache, so the deleted definition is still listed until
    // the change is marked.
    ExecSQL("DELETE FROM ExtraField WHERE Name = ?", {"Bus"});
    EXPECT_EQ(Definitions().size(), 3u);  // still the cached ones
    TLogCapture log(LevelDebug);
    MarkDefinitionsChanged();
    EXPECT_TRUE(log.Has(LevelDebug, "ExtraField list has changed so reload it"));
    EXPECT_EQ(Definitions().size(), 2u);

    // Bus was the one Code field and is gone, so asking for that type gives an empty text. Without
    // a kind of record, the fields of all kinds are considered.
    EXPECT_EQ(QualifiedNames({TExtraFieldType::SingleLine, TExtraFieldType::MultipleLines}),
              "\"Toy.Age\", \"Toy.Zebra\"");
    EXPECT_EQ(QualifiedNames({TExtraFieldType::SingleLine}, ToyObject), "\"Toy.Zebra\"");
    EXPECT_EQ(QualifiedNames({TExtraFieldType::Code}), "");
    // The cut is made at the first dot, so a field name may hold dots itself; a text without a dot
    // is returned whole.
    EXPECT_EQ(FieldPart("Toy.Age"), "Age");
    EXPECT_EQ(FieldPart("Toy.Age.x"), "Age.x");
    EXPECT_EQ(FieldPart("Age"), "Age");
}

TEST_F(ExtraFieldTest, TheEntryRowsHoldTheValuesEscaped) {
    Define("Nickname", TExtraFieldType::SingleLine, MemberObject);
    Define("Allergies", TExtraFieldType::MultipleLines, MemberObject);
    Define("Bus", TExtraFieldType::Code, MemberObject, {"A<1>", "B"});
    Define("Empty codes", TExtraFieldType::Code, MemberObject);
    Define("Colour", TExtraFieldType::SingleLine, ToyObject);
    TTestMember member;
    member.SetExtraField("Nickname", "<script>alert(1)</script>");
    // Quotes, an ampersand and a line break in one value: the first two must be escaped, while the
    // break has to reach the text box as it is.
    member.SetExtraFieldList("Allergies", "nuts & \"eggs\"\r\nmilk");
    member.SetExtraField("Bus", "A<1>");

    THTMLForm form;
    TLogCapture log;
    ExtraFieldEditHTML(MemberObject, member, form);
    const std::string html = form.GetText();
    EXPECT_TRUE(Has(html, "<b>Nickname</b>"));
    EXPECT_TRUE(Has(html, "name=\"extra.Nickname\"")) << html;
    EXPECT_TRUE(Has(html, "&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_FALSE(Has(html, "<script>"));
    EXPECT_TRUE(Has(html, "nuts &amp; &quot;eggs&quot;\r\nmilk"));
    // The stored value is matched with the unescaped code and escaped just for output; comparing
    // escaped with plain text would leave the option unselected.
    EXPECT_TRUE(Has(html, "<option selected>A&lt;1&gt;</option>")) << html;
    // A Code field without codes gets no row but a warning in the log, and the toy field does not
    // belong on a member's form.
    EXPECT_FALSE(Has(html, "Empty codes"));
    EXPECT_FALSE(Has(html, "Colour"));
    EXPECT_TRUE(log.Has(LevelWarn, "Cannot create a combo box for field Empty codes because it "
                                   "has no code list"));
}

TEST_F(ExtraFieldTest, TheViewShowsEveryValueEscapedButTheNotes) {
    TTestMember member;
    member.SetExtraField("Notes", "kept elsewhere");
    member.SetExtraField("Nickname", "  <b>Bob</b>  ");
    member.SetExtraFieldList("Allergies", "nuts\r\n<eggs>");
    member.SetExtraField("Blank", "   ");
    THTMLTable table;
    ExtraFieldViewHTML(member, table);
    const std::string html = table.GetText();
    EXPECT_FALSE(Has(html, "kept elsewhere"));
    EXPECT_TRUE(Has(html, "&lt;b&gt;Bob&lt;/b&gt;"));
    // Each line is escaped by itself and then followed by a break tag, so the tags remain markup
    // while the value's own angle brackets do not.
    EXPECT_TRUE(Has(html, "nuts<br/>&lt;eggs&gt;<br/>")) << html;
    EXPECT_FALSE(Has(html, "Blank"));

    // Other records show their notes like any value.
    TExtraField definition;
    definition.SetExtraField("Notes", "shown");
    THTMLTable other;
    ExtraFieldViewHTML(definition, other);
    EXPECT_TRUE(Has(other.GetText(), "shown"));
}

// Submitted fields carry the prefix "extra.", which keeps an extra field apart from a column of
// the same name; the plain Name field is therefore ignored here.
TEST_F(ExtraFieldTest, SubmittedValuesGoIntoTheMemo) {
    Define("Nickname", TExtraFieldType::SingleLine, MemberObject);
    Define("Allergies", TExtraFieldType::MultipleLines, MemberObject);
    Define("Bus", TExtraFieldType::Code, MemberObject, {"A", "B"});
    Define("Hidden", TExtraFieldType::SingleLine, MemberObject);
    TTestMember member;
    member.SetExtraField("Nickname", "Bob");
    member.SetExtraField("Bus", "A");
    member.SetExtraField("Hidden", "kept");

    TFormFields fields;
    fields.Add("Name", "the member's own field");
    fields.Add("extra.Nickname", "   ");
    fields.Add("extra.Allergies", "nuts\r\n eggs ");
    fields.Add("extra.Bus", "C");
    const auto refused = ExtraFieldsFromForm(fields, MemberObject, member);
    EXPECT_EQ(refused, std::vector<std::string>{"\"C\" is not one of the codes of Bus."});
    // Nickname was submitted blank and is removed. Bus keeps A because C was refused, and Hidden
    // stays because the form did not contain it. Allergies is added at the end as a list, with
    // quotes around the item that has blanks at its ends.
    EXPECT_EQ(member.ExtraFieldsMemo(), "Bus=A\r\nHidden=kept\r\nAllergies=[*]nuts,\" eggs \"\r\n");

    fields = TFormFields();
    fields.Add("extra.Bus", " B ");
    // The blanks around the code are trimmed before it is looked up, so B is accepted.
    EXPECT_TRUE(ExtraFieldsFromForm(fields, MemberObject, member).empty());
    EXPECT_EQ(member.GetExtraField("Bus"), "B");
}

}  // namespace
}  // namespace playdex
