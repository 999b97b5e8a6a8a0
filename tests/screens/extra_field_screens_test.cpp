// The extra field screens on a real database: the lists of toy and member definitions, creating
// and editing a definition, deleting one with its values by typed name (all or nothing), and
// setting a field in every record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/database.h"
#include "db/oid.h"
#include "domain/extra_field.h"
#include "domain/extra_field_definitions.h"
#include "html/html_text.h"
#include "screens/extra_field_delete_ui.h"
#include "screens/extra_field_list_ui.h"
#include "screens/extra_field_page_ui.h"
#include "screens/extra_field_set_ui.h"
#include "screens/toy_screens_support.h"
#include "support/log_capture.h"
#include "support/text_checks.h"

namespace playdex::testing {
namespace {

// Adds definitions and record values for the tests below, and reads them back from the database.
// MarkDefinitionsChanged runs after the base class is set up and before it is torn down, so that
// definitions known from one test are not carried into the next. A subclass that overrides SetUp
// has to call this one first.
class ExtraFieldScreensTest : public ToyScreensTest {
  protected:
    void SetUp() override {
        ToyScreensTest::SetUp();
        MarkDefinitionsChanged();
    }
    void TearDown() override {
        MarkDefinitionsChanged();
        ToyScreensTest::TearDown();
    }

    // Stores a definition and returns it with its Oid, which the tests need for building links and
    // opening screens. The check is an EXPECT because the ASSERT macros need a function that
    // returns void. The change is marked after New, once the row is there to be read.
    TExtraField AddDefinition(const std::string& name, const std::string& object,
                              TExtraFieldType type, std::vector<std::string> codes = {}) {
        TExtraField definition;
        definition.Name = name;
        definition.Object = object;
        definition.FieldType = type;
        definition.SetCodeList(std::move(codes));
        EXPECT_TRUE(definition.New());
        MarkDefinitionsChanged();
        return definition;
    }
    // Hides the Stored of ToyScreensTest, which reads toys; that is why the helpers below name the
    // base class. The result of Open is not checked here: for a name that is not found the caller
    // sees Exists as false.
    static TExtraField Stored(const std::string& name) {
        TExtraField definition;
        definition.Open(name);
        return definition;
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
    // without the value.
    void SetToyValue(const std::string& typed, const std::string& name, const std::string& value) {
        TToy toy = ToyScreensTest::Stored(typed);
        toy.SetExtraField(name, value);
        ASSERT_TRUE(toy.Save());
    }
    std::string ToyValue(const std::string& typed, const std::string& name) {
        return ToyScreensTest::Stored(typed).GetExtraField(name);
    }
    // If the member cannot be opened the test is marked as failed, but the value is still read
    // from the unopened member.
    std::string MemberValue(int number, const std::string& name) {
        TMember member;
        EXPECT_TRUE(member.OpenByNumber(number));
        return member.GetExtraField(name);
    }
    // Counts the rows of the table itself. The name hides the free function Definitions, so a test
    // that wants that one must write ::playdex::Definitions().
    std::int64_t Definitions() { return Rows("SELECT count(*) FROM ExtraField"); }
    // The screen the last action queued, followed.
    std::string Followed() {
        FollowQueued();
        return Page();
    }
};

TFormFields Form(std::vector<std::pair<std::string, std::string>> pairs) {
    return TFormFields(std::move(pairs));
}

TEST_F(ExtraFieldScreensTest, TheListShowsTheDefinitionsOfItsKindWithEscapedCodes) {
    // These codes hold characters that mean something in HTML, so the page has to show them
    // escaped, as A&lt;1&gt; and B &amp; C.
    const TExtraField bus = AddDefinition("Bus", "Toy", TExtraFieldType::Code, {"A<1>", "B & C"});
    AddDefinition("Notes two", "Toy", TExtraFieldType::MultipleLines);
    AddDefinition("Shoe size", "Member", TExtraFieldType::SingleLine);
    // Branch is neither Toy nor Member. Such a definition can be stored, but it appears in neither
    // list and leaves a warning in the log.
    const TExtraField odd = AddDefinition("Odd", "Branch", TExtraFieldType::SingleLine);

    // The capture has to exist before the list is opened, since the warning about the odd
    // definition is logged while the page is made.
    TLogCapture log;
    const std::string toys = Open(ScreenCode::ToyExtraFields);
    EXPECT_EQ(Screen().ClassName(), "TExtraFieldListUI");
    for (const std::string& text :
         {std::string("<title>List of extra fields</title>"),
          std::string("<a href=\"extrafieldtoy\">Create new extra field...</a>"),
          std::string("<br/><a href=\"setextrafield\">Set field</a>"),
          std::string("<b>Extra fields for Toys</b></font>"), std::string("<b>Name</b>"),
          std::string("<b>Contents</b>"), "<a href=\"extrafield://" + bus.Oid + "\">Bus</a>",
          std::string("Code<br/>A&lt;1&gt;<br/>B &amp; C"), std::string("Multiple lines"),
          "<a href=\"delextrafield://" + bus.Oid + "\">Delete</a>"})
        EXPECT_TRUE(Has(toys, text)) << text;
    EXPECT_FALSE(Has(toys, "A<1>"));
    EXPECT_FALSE(Has(toys, "Shoe size"));
    EXPECT_FALSE(Has(toys, ">Odd<"));
    // The delete links are on the screen but belong to the part that is left out when the page is
    // printed.
    EXPECT_FALSE(Has(RemoveNotForPrint(toys), "delextrafield://"));
    // The two are Bus and Notes two; the member field and the Branch one are not counted.
    EXPECT_EQ(Screen().StatusText, "2 Extra fields for Toys. Click on a field name to edit.");
    EXPECT_TRUE(log.Has(LevelWarn, "Ignoring extra field " + odd.Oid + " has ObjectType=Branch"));

    const std::string members = Open(ScreenCode::MemberExtraFields);
    for (const char* text : {"<a href=\"extrafieldmember\">", "Shoe size", "Single line",
                             "<b>Extra fields for Members</b></font>"})
        EXPECT_TRUE(Has(members, text)) << text;
    EXPECT_FALSE(Has(members, ">Bus<"));
    EXPECT_FALSE(Has(members, ">Odd<"));
}

TEST_F(ExtraFieldScreensTest, TheListsLinksOpenTheDefinitionScreens) {
    const TExtraField bus = AddDefinition("Bus", "Toy", TExtraFieldType::SingleLine);
    const struct {
        std::string link;
        const char* className;
    } cases[] = {
        {"extrafieldtoy", "TExtraFieldUI"},
        {"extrafieldmember", "TExtraFieldUI"},
        {"extrafield://" + bus.Oid, "TExtraFieldUI"},
        {"delextrafield://" + bus.Oid, "TExtraFieldDeleteUI"},
        {"setextrafield", "TExtraFieldSetUI"},
    };
    for (const auto& c : cases) {
        // Following a link leaves the list, so it is opened again before the next click.
        Open(ScreenCode::ToyExtraFields);
        ASSERT_TRUE(Screen().Click(c.link)) << c.link;
        FollowQueued();
        EXPECT_EQ(Screen().ClassName(), c.className) << c.link;
    }
    // Creating a toy field and creating a member field use the same class, so the class name
    // checked above cannot tell them apart. The heading can.
    Open(ScreenCode::MemberExtraFields);
    Screen().Click("extrafieldmember");
    EXPECT_TRUE(Has(Followed(), "<b>Creating new Member extra field</b></font>"));
    Open(ScreenCode::ToyExtraFields);
    Screen().Click("delextrafield://" + bus.Oid);
    // The name on the page shows that the Oid in the link reached the delete screen.
    EXPECT_TRUE(Has(Followed(), "value=\"Bus\""));
}

TEST_F(ExtraFieldScreensTest, ANewCodeFieldIsStoredWithCleanCodesAndTheListFollows) {
    const std::string form = Open(ScreenCode::NewToyExtraField);
    for (const char* text :
         {"<b>Creating new Toy extra field</b></font>", "name=\"Name\"", "maxlength=\"32\"",
          "name=\"Type\" VALUE = \"Single line\" checked", "VALUE = \"Multiple lines\"",
          "name=\"Object\" VALUE = \"Toy\" checked", "VALUE = \"Member\"",
          "<textarea name=\"Codes\" cols=\"50\" rows=\"10\"", TExtraFieldUI::CodesHint,
          "value=\"Save\"", "value=\"Cancel\"", "<b>Type of key</b>", "<b>Object type</b>"})
        EXPECT_TRUE(Has(form, text)) << text;

    // The input is untidy on purpose. In the name the outer spaces and the exclamation marks go
    // and the double space becomes one, giving "Bus route". In the codes blank lines and outer
    // spaces go, = becomes - and double quotes become single ones. The codes are then stored in
    // sorted order, so "<south>" comes before "north-1" although it was typed last.
    Press("Save", Form({{"Name", "  Bus  route!! "},
                        {"Type", "Code"},
                        {"Object", "Toy"},
                        {"Codes", "\r\n  north=1 \r\n\r\nsay \"hi\"\r\n<south>\r\n\r\n"}}));
    // Found in lower case although it is stored as "Bus route": the search for a name ignores
    // case.
    const TExtraField stored = Stored("bus route");
    ASSERT_TRUE(stored.Exists);
    TExtraField definition = stored;
    EXPECT_EQ(definition.Name, "Bus route");
    EXPECT_EQ(definition.Object, "Toy");
    EXPECT_EQ(definition.FieldType, TExtraFieldType::Code);
    EXPECT_EQ(definition.CodeList(), (std::vector<std::string>{"<south>", "north-1", "say 'hi'"}));
    // The list of toy fields shows it at once.
    const std::string list = Followed();
    EXPECT_EQ(Screen().ClassName(), "TExtraFieldListUI");
    EXPECT_TRUE(Has(list, "Bus route</a>"));
    EXPECT_TRUE(Has(list, "&lt;south&gt;<br/>north-1"));
}

// A name that has nothing left after cleaning counts as missing. " BUS " clashes with Bus despite
// its case and spaces, and although one is for toys and the other for members, so names are unique
// across both kinds. Code lines that hold just spaces count as no codes.
TEST_F(ExtraFieldScreensTest, ARefusedDefinitionSaysWhyAndStoresNothing) {
    AddDefinition("Bus", "Member", TExtraFieldType::SingleLine);
    const struct {
        std::vector<std::pair<std::string, std::string>> fields;
        const char* message;
        // The text as it must reappear in the form: what was typed, escaped but not cleaned. A
        // null pointer means the case does not check this.
        const char* kept;
    } cases[] = {
        {{{"Name", "<?!>"}, {"Object", "Toy"}},
         "You must type a name that has not been used before",
         "value=\"&lt;?!&gt;\""},
        {{{"Name", " BUS "}, {"Object", "Toy"}},
         "Another extra field already has this name. Please change the name.",
         "value=\" BUS \""},
        {{{"Name", "Size"}, {"Type", "Code"}, {"Object", "Toy"}, {"Codes", " \r\n \r\n"}},
         "You have chosen &quot;Codes only&quot; - please enter some",
         nullptr},
        {{{"Name", "Size"}, {"Object", "Branch"}},
         "Please choose Member or Toy as the object type",
         nullptr},
    };
    for (const auto& c : cases) {
        Open(ScreenCode::NewToyExtraField);
        Press("Save", Form(c.fields));
        const std::string page = Page();
        EXPECT_TRUE(Has(page, c.message)) << c.message << page;
        if (c.kept) {
            EXPECT_TRUE(Has(page, c.kept)) << c.kept;
        }
        EXPECT_TRUE(Has(page, "name=\"Name\"")) << c.message;
        // The one definition is the Bus added at the start.
        EXPECT_EQ(Definitions(), 1) << c.message;
        // Nothing is queued, so the person stays on the form and can correct it, whereas a
        // successful save moves on to the list.
        EXPECT_FALSE(host.navigation.HasQueuedMessage()) << c.message;
    }
}

TEST_F(ExtraFieldScreensTest, EditingKeepsTheNameAndObjectAndChangesTheType) {
    const TExtraField bus = AddDefinition("Bus", "Toy", TExtraFieldType::Code, {"A", "B"});
    const std::string form = Open(ScreenCode::EditExtraField, bus.Oid);
    for (const char* text : {"<b>Editing Toy extra field</b></font>", "<b>Name</b></td><td",
                             "VALUE = \"Code\" checked", "A\r\nB</textarea>"})
        EXPECT_TRUE(Has(form, text)) << text;
    // When editing, the name is plain text and neither the name nor the object has an input,
    // unlike on the form for a new field.
    EXPECT_FALSE(Has(form, "name=\"Name\""));
    EXPECT_FALSE(Has(form, "name=\"Object\""));

    // A tampered form cannot rename the field or move it to members.
    Press("Save", Form({{"Name", "Other"},
                        {"Type", "Multiple lines"},
                        {"Object", "Member"},
                        {"Codes", "A\r\nB\r\nC"}}));
    TExtraField stored = Stored("Bus");
    ASSERT_TRUE(stored.Exists);
    EXPECT_EQ(stored.Object, "Toy");
    EXPECT_EQ(stored.FieldType, TExtraFieldType::MultipleLines);
    // The codes are saved even though the type is no longer Code, so changing the type does not
    // lose them.
    EXPECT_EQ(stored.CodeList(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(Stored("Other").Exists);
    FollowQueued();
    EXPECT_EQ(Screen().ClassName(), "TExtraFieldListUI");

    // A number without a record, text that is not a number and an empty text all lead to the same
    // page.
    for (const std::string& oid : {std::string("999"), std::string("1 OR 1=1"), std::string()}) {
        const std::string page = Open(ScreenCode::EditExtraField, oid);
        EXPECT_TRUE(Has(page, "No record has this number. Click [Back]")) << oid;
    }
}

// Three toys, of which AB1 and PZ1 have a value for Bus and AB2 has none. A deletion therefore has
// two records to change and one to leave alone, and ExpectUnchanged can tell a deletion that was
// undone from one that stopped halfway.
class ExtraFieldDeleteTest : public ExtraFieldScreensTest {
  protected:
    void SetUp() override {
        ExtraFieldScreensTest::SetUp();
        // The definition has to be there before the values are set. It is kept in the fixture
        // because the tests open the delete screen by its Oid.
        bus = AddDefinition("Bus", "Toy", TExtraFieldType::SingleLine);
        AddToy("AB1");
        AddToy("AB2");
        AddToy("PZ1");
        SetToyValue("AB1", "Bus", "A");
        SetToyValue("PZ1", "Bus", "C");
    }
    // Nothing changed: the definition and both values are still there.
    void ExpectUnchanged(const std::string& context) {
        EXPECT_TRUE(Stored("Bus").Exists) << context;
        EXPECT_EQ(ToyValue("AB1", "Bus"), "A") << context;
        EXPECT_EQ(ToyValue("PZ1", "Bus"), "C") << context;
    }
    // Opens the screen afresh before pressing, so that one case does not start from the page
    // another left behind. The page returned is the one after Ok.
    std::string DeleteTyped(const std::string& oid, const std::string& typed) {
        Open(ScreenCode::DeleteExtraField, oid);
        Press("Ok", Form({{TExtraFieldDeleteUI::NameField, typed}}));
        return Page();
    }
    TExtraField bus;
};

TEST_F(ExtraFieldDeleteTest, TheExactNameDeletesTheFieldAndItsValues) {
    const std::string form = Open(ScreenCode::DeleteExtraField, bus.Oid);
    for (const char* text : {"Delete Extra Field", "Name of field to delete", "value=\"Bus\"",
                             "Once you delete the field you cannot retrieve the data unless you "
                             "have a backup file you can import."})
        EXPECT_TRUE(Has(form, text)) << text;

    const std::string page = DeleteTyped(bus.Oid, "Bus");
    // The two changed records are AB1 and PZ1; the unchanged one is AB2, which had no value.
    EXPECT_TRUE(Has(page,
                    "Removed field &quot;Bus&quot; from 2 Toy record(s) and left 1 "
                    "unchanged."))
        << page;
    EXPECT_FALSE(Stored("Bus").Exists);
    EXPECT_EQ(ToyValue("AB1", "Bus"), "");
    // Looks at the stored text, where a value is kept after its field name and an equals sign,
    // rather than going through the toy object.
    EXPECT_EQ(Rows("SELECT count(*) FROM Toys WHERE ExtraFields LIKE '%Bus=%'"), 0);
    EXPECT_TRUE(::playdex::Definitions().empty());
    // The status text and the busy state set during the work must be cleared when it ends.
    EXPECT_EQ(host.app.Status(), "");
    EXPECT_FALSE(host.app.IsBusy());
}

// The comparison is exact: another case, a trailing space or an empty entry is refused. An unknown
// field is reported before the typed name is looked at, as the case with 424242 and no name shows.
// The Oid must be a number, so the field's own name does not open it.
TEST_F(ExtraFieldDeleteTest, AnythingButTheExactNameOrAKnownFieldIsRefused) {
    const struct {
        std::string oid, typed;
        const char* message;
    } cases[] = {
        {bus.Oid, "bus", "You can only confirm to delete field Bus"},
        {bus.Oid, "Bus ", "You can only confirm to delete field Bus"},
        {bus.Oid, "", "You can only confirm to delete field Bus"},
        {"424242", "", "There is no such extra field to delete"},
        {"Bus", "Bus", "There is no such extra field to delete"},
    };
    for (const auto& c : cases) {
        const std::string page = DeleteTyped(c.oid, c.typed);
        EXPECT_TRUE(Has(page, c.message)) << c.oid << "|" << c.typed << page;
        ExpectUnchanged(c.oid + "|" + c.typed);
    }
}

// Triggers make the database refuse one step at a time. The first refuses the update of PZ1 but
// not that of AB1, so a change already made to AB1 would have to be undone. The second lets both
// toys be updated and refuses the removal of the definition, so both values must come back.
TEST_F(ExtraFieldDeleteTest, AFailureAnywhereChangesNothingAndShowsAMinorError) {
    const struct {
        const char* trigger;
        const char* cause;
    } cases[] = {
        {"CREATE TRIGGER refuse BEFORE UPDATE ON Toys WHEN NEW.ToyNum LIKE 'PZ%' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "Cannot delete extra field data"},
        {"CREATE TRIGGER refuse BEFORE DELETE ON ExtraField "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "Cannot delete extra field &quot;Bus&quot;"},
    };
    for (const auto& c : cases) {
        ExecSQL(c.trigger);
        const std::string page = DeleteTyped(bus.Oid, "Bus");
        EXPECT_TRUE(Has(page, "Minor Error")) << c.cause;
        EXPECT_TRUE(Has(page, c.cause)) << c.cause << page;
        ExpectUnchanged(c.cause);
        // A transaction left open after the failure would take in whatever the next case does.
        EXPECT_FALSE(InTransaction());
        EXPECT_FALSE(host.app.IsBusy());
        // The next case creates a trigger of the same name, which fails while this one exists. It
        // must also not be stopped by this refusal.
        ExecSQL("DROP TRIGGER refuse");
    }
}

TEST_F(ExtraFieldDeleteTest, AFieldOfAnUnknownKindOfRecordIsNotDeleted) {
    // Changes just the kind, directly in the table. The name and the toys' values stay as they
    // were, so ExpectUnchanged still applies afterwards.
    ExecSQL("UPDATE ExtraField SET Object = 'Branch' WHERE Oid = ?", {*ParseOid(bus.Oid)});
    const std::string page = DeleteTyped(bus.Oid, "Bus");
    EXPECT_TRUE(Has(page, "Cannot delete extra field data")) << page;
    ExpectUnchanged("unknown kind");
}

// One field of each kind with different types, so that step 2 shows a list of codes for Bus and a
// text area for Allergies. AB2 starts with a value and the other two toys without, which makes the
// count differ between filling gaps (2) and overwriting (3).
class ExtraFieldSetTest : public ExtraFieldScreensTest {
  protected:
    void SetUp() override {
        ExtraFieldScreensTest::SetUp();
        AddDefinition("Bus", "Toy", TExtraFieldType::Code, {"A & B", "C"});
        AddDefinition("Allergies", "Member", TExtraFieldType::MultipleLines);
        AddToy("AB1");
        AddToy("AB2");
        AddToy("PZ1");
        SetToyValue("AB2", "Bus", "C");
    }
    // Carries out step 1 with a choice written as kind, dot, name, such as Toy.Bus. The screen
    // remains open, so the next Press answers step 2 if the choice was accepted.
    std::string Choose(const std::string& qualified) {
        Open(ScreenCode::SetExtraField);
        Press("Ok", Form({{TExtraFieldSetUI::FieldEntry, qualified}}));
        return Page();
    }
};

TEST_F(ExtraFieldSetTest, ACodeIsSetWhereTheFieldIsEmptyUnlessOverwriting) {
    const std::string first = Open(ScreenCode::SetExtraField);
    for (const char* text :
         {"Step 1 of 2: Choose field to set</title>",
          "<b>Step 1 of 2: Choose field to set</b></font>", "<select name=\"FieldName\"",
          "<option>Member.Allergies</option>", "<option>Toy.Bus</option>", "value=\"Ok\"", "&nbsp;",
          "value=\"Cancel\""})
        EXPECT_TRUE(Has(first, text)) << text;

    const std::string second = Choose("Toy.Bus");
    for (const char* text :
         {"<b>Step 2 of 2: Choose data to put in field</b></font>", "Toy Bus", "Choose a code:",
          "<select name=\"TextToSet\"", "<option>A &amp; B</option>", "name=\"Overwrite\" />",
          " (leave this box unchecked if you want to keep fields that are already set,<br/> or "
          "check the box to overwrite all fields)"})
        EXPECT_TRUE(Has(second, text)) << text;

    // There is no Overwrite entry, just as a browser sends nothing for an unchecked box. AB1 and
    // PZ1 are filled and AB2 keeps C.
    Press("Ok", Form({{TExtraFieldSetUI::TextEntry, "A & B"}}));
    EXPECT_TRUE(Has(Page(), "Changed 2 Toy record(s)")) << Page();
    EXPECT_EQ(ToyValue("AB1", "Bus"), "A & B");
    EXPECT_EQ(ToyValue("AB2", "Bus"), "C");
    EXPECT_EQ(ToyValue("PZ1", "Bus"), "A & B");

    Choose("Toy.Bus");
    // The spaces around the code are dropped before it is looked up in the list. The count is 3
    // although AB2 already had C, so it counts the records written, not those whose value differs.
    Press("Ok", Form({{TExtraFieldSetUI::TextEntry, " C "}, {"Overwrite", "on"}}));
    EXPECT_TRUE(Has(Page(), "Changed 3 Toy record(s)"));
    EXPECT_EQ(ToyValue("AB1", "Bus"), "C");
    EXPECT_FALSE(host.app.IsBusy());
}

TEST_F(ExtraFieldSetTest, SeveralLinesAreSetOnMembersWithoutAValue) {
    AddMember(1, "Ng");
    AddMember(2, "Oh");
    TMember member;
    ASSERT_TRUE(member.OpenByNumber(2));
    member.SetExtraFieldList("Allergies", "Nuts");
    ASSERT_TRUE(member.Save());

    const std::string second = Choose("Member.Allergies");
    EXPECT_TRUE(Has(second, "<textarea name=\"TextToSet\" cols=\"50\" rows=\"5\"")) << second;
    Press("Ok", Form({{TExtraFieldSetUI::TextEntry, "Eggs\r\n<milk>"}}));
    EXPECT_TRUE(Has(Page(), "Changed 1 Member record(s)"));
    // The text is stored as typed, not escaped, and each line ends with a line break, the last one
    // too. That is why "Nuts" reads back with one below.
    EXPECT_EQ(MemberValue(1, "Allergies"), "Eggs\r\n<milk>\r\n");
    EXPECT_EQ(MemberValue(2, "Allergies"), "Nuts\r\n");
}

TEST_F(ExtraFieldSetTest, ATamperedChoiceChangesNothing) {
    // A field that does not exist.
    std::string page = Choose("Toy.<Wheels>");
    EXPECT_TRUE(Has(page, "Minor Error"));
    EXPECT_TRUE(Has(page,
                    "Cannot open extra field &quot;&lt;Wheels&gt;&quot; from UI "
                    "&quot;Toy.&lt;Wheels&gt;&quot;"))
        << page;

    // A code that is not in the field's list.
    Choose("Toy.Bus");
    // Overwrite is on, so a code that got through would change all three toys. AB2 still having C
    // shows that the check comes before any writing.
    Press("Ok", Form({{TExtraFieldSetUI::TextEntry, "<Z>"}, {"Overwrite", "on"}}));
    page = Page();
    EXPECT_TRUE(Has(page, "Please choose one of the codes of Bus")) << page;
    EXPECT_TRUE(Has(page, "Step 2 of 2"));
    EXPECT_EQ(ToyValue("AB1", "Bus"), "");
    EXPECT_EQ(ToyValue("AB2", "Bus"), "C");

    // Cancel goes back to the first step; Ok there without a choice stays on it.
    Press("Cancel");
    EXPECT_TRUE(Has(Page(), "Step 1 of 2"));
    Press("Ok");
    EXPECT_TRUE(Has(Page(), "Step 1 of 2"));
}

}  // namespace
}  // namespace playdex::testing
