/*
 * Drives a record screen through viewing, editing, saving, cancelling and deleting against a test
 * database. A small screen over toy categories supplies the hooks that the base class calls, and
 * the fixture stores one category, attaches the screen to a recording host and opens it before
 * each test. Button presses go in through ProcessForm; the outcome is read from the screen's
 * state, from its document text and, separately, from the table by SQL. That separation shows a
 * change that reached the record in memory but not the database.
 */
#include "app/screen_table.h"
#include "ui/object_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/database.h"
#include "db/db_test_support.h"
#include "domain/toy_category.h"
#include "html/form_fields.h"
#include "html/html_text.h"
#include "support/text_checks.h"
#include "ui/test_host.h"

namespace playdex {
namespace {

using testing::Has;

// A record screen as the category screens will be written.
class TCategoryRecordUI : public TUIObject {
  public:
    // The record must exist and be a TToyCategory from the start, because Category() casts and
    // dereferences it without a check.
    TCategoryRecordUI() { Record = std::make_unique<TToyCategory>(); }
    TToyCategory& Category() { return static_cast<TToyCategory&>(*Record); }

  protected:
    std::string RecordTitle() const override {
        // The name goes out raw here; the first test expects it escaped inside the title element,
        // so escaping it here as well would escape it twice.
        return "Category " + static_cast<const TToyCategory&>(*Record).Name;
    }
    void ShowView() override { Document.Append("<p>view " + HTMLEscape(Category().Name) + "</p>"); }
    void ShowEdit() override {
        Document.Append("<p>edit " + HTMLEscape(Category().Name) + "</p>");
        ShowFieldErrors();
    }
    bool ReadForm(const TFormFields& pairs) override {
        // Errors left from an earlier save would make the result false even when the name is now
        // filled in.
        FieldErrors.clear();
        const std::string name = pairs.Value("Name");
        if (name.empty()) FieldErrors.push_back("The <name> must not be empty");
        // An empty name is put into the record too; the false result is what keeps it out of the
        // table.
        Category().Name = name;
        return FieldErrors.empty();
    }
    bool CanDelete(std::string&) override { return true; }
};

class ObjectUITest : public testing::SchemaDatabaseTest {
  protected:
    void SetUp() override {
        SchemaDatabaseTest::SetUp();
        // The row has to be stored before Open("AB") can find it, and the base SetUp has to run
        // before anything is stored.
        TToyCategory category;
        category.Category = "AB";
        category.Name = "Animals";
        ASSERT_TRUE(category.New());
        screen.AttachTo(host);
        ASSERT_TRUE(screen.Open("AB"));
    }
    std::string StoredName() { return SingleString("SELECT Name FROM ToyCategory"); }
    // An empty name adds no field at all, so Press("Save", "") posts a form without "Name", which
    // ReadForm sees as an empty value.
    void Press(const std::string& button, const std::string& name = "") {
        TFormFields fields;
        if (!name.empty()) fields.Add("Name", name);
        screen.ProcessForm(button, fields);
    }

    // The order matters: the host is built from the factory, and the screen, declared last, is
    // destroyed before the host it is attached to.
    TScreenFactory factory = ProgramScreens();
    testing::TTestHost host{factory};
    TCategoryRecordUI screen;
};

TEST_F(ObjectUITest, EditSaveAndCancelFollowTheCycle) {
    screen.GenerateDocument();
    EXPECT_TRUE(Has(screen.DocumentText(), "view Animals"));
    Press("Edit");
    EXPECT_EQ(screen.State, TObjectState::Edit);
    Press("Save", "");
    EXPECT_TRUE(Has(screen.DocumentText(), "Before you can save please correct these fields:"));
    EXPECT_TRUE(Has(screen.DocumentText(), "The &lt;name&gt; must not be empty"));
    EXPECT_EQ(StoredName(), "Animals");
    Press("Save", "Wild <animals>");
    EXPECT_EQ(screen.State, TObjectState::View);
    EXPECT_EQ(StoredName(), "Wild <animals>");
    EXPECT_TRUE(Has(screen.DocumentText(), "view Wild &lt;animals&gt;"));
    EXPECT_TRUE(Has(screen.DocumentText(), "<title>Category Wild &lt;animals&gt;</title>"));

    Press("Edit");
    // This alters only the record in memory, so Cancel has to bring the stored name back.
    screen.Category().Name = "changed but not saved";
    Press("Cancel");
    EXPECT_EQ(screen.State, TObjectState::View);
    EXPECT_EQ(screen.Category().Name, "Wild <animals>");
}

TEST_F(ObjectUITest, DeleteAsksFirstAndNoChangesNothing) {
    Press("Edit");
    const std::string before = screen.DocumentText();
    // Answers No to the question and checks its wording on the way.
    host.app.OnAskUser = [](const std::string& question) {
        EXPECT_EQ(question, "Are you sure you want to delete?");
        return false;
    };
    Press("Delete");
    EXPECT_EQ(screen.DocumentText(), before);
    EXPECT_EQ(screen.State, TObjectState::Edit);
    EXPECT_EQ(CountOf("SELECT count(*) FROM ToyCategory"), 1);

    host.app.OnAskUser = [](const std::string&) { return true; };
    Press("Delete");
    EXPECT_EQ(screen.State, TObjectState::Deleted);
    EXPECT_TRUE(Has(screen.DocumentText(), "Deleted."));
    EXPECT_EQ(CountOf("SELECT count(*) FROM ToyCategory"), 0);
}

TEST_F(ObjectUITest, SavingInsideAnotherTransactionFailsAndLeavesItRunning) {
    Press("Edit");
    // With a transaction already open the save must fail, and it must not end a transaction that
    // it did not begin.
    ASSERT_TRUE(BeginTransaction());
    Press("Save", "Inside");
    EXPECT_TRUE(Has(screen.DocumentText(), "Cannot save object TToyCategory"));
    EXPECT_EQ(screen.State, TObjectState::Edit);
    EXPECT_TRUE(Connection().InTransaction());
    RollbackTransaction(true);
    EXPECT_EQ(StoredName(), "Animals");
}

TEST_F(ObjectUITest, ANewRecordIsInsertedOnSave) {
    TCategoryRecordUI fresh;
    fresh.AttachTo(host);
    // Nothing is opened here, so the state is set by hand; Save then inserts. The count of 2 is
    // the fixture's "AB" row and this "PZ" row.
    fresh.State = TObjectState::New;
    fresh.Category().Category = "PZ";
    TFormFields fields;
    fields.Add("Name", "Puzzles");
    fresh.ProcessForm("Save", fields);
    EXPECT_EQ(fresh.State, TObjectState::View);
    EXPECT_TRUE(fresh.Record->Exists);
    EXPECT_EQ(CountOf("SELECT count(*) FROM ToyCategory"), 2);
}

TEST_F(ObjectUITest, AMissingRecordOrNoneSaysSo) {
    TCategoryRecordUI missing;
    missing.AttachTo(host);
    EXPECT_FALSE(missing.Open("ZZ"));
    // The text is not a plain number. Taken as part of a condition it would match the stored row,
    // so it has to be refused.
    EXPECT_FALSE(missing.OpenOid("1 OR 1=1"));
    missing.GenerateDocument();
    EXPECT_TRUE(Has(missing.DocumentText(), "No record has this number. Click [Back]"));

    // With no record, the title and view hooks would dereference null, so the document must stop
    // at the message before calling them.
    missing.Record.reset();
    missing.GenerateDocument();
    EXPECT_TRUE(Has(missing.DocumentText(),
                    "The object TCategoryRecordUI tried to generate a document but no source "
                    "object is assigned."));
}

}  // namespace
}  // namespace playdex
