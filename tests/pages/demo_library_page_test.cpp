// The welcome page's offer of the demo library: shown to an empty library only, asked about
// before anything is written, and the welcome page shown again afterwards.
#include "pages/demo_library_action.h"

#include <gtest/gtest.h>

#include "domain/domain_test_support.h"
#include "domain/library_state.h"
#include "domain/made_up_library.h"
#include "pages/pages_test_support.h"

namespace playdex::testing {
namespace {

// Runs each case through the page as a user would reach it and then looks at three things: the
// page shown, the tables, and what the recording window was asked or told.
class DemoLibraryPageTest : public PagesTest {
  protected:
    // Loading the demo library fills the categories and branches of LibraryState(), which isn't
    // part of the test object. They are emptied here so that the next test doesn't start with
    // them.
    void TearDown() override {
        LibraryState().categories.clear();
        LibraryState().branches.clear();
        PagesTest::TearDown();
    }
    // The table name is joined into the statement because SQL can't take one as a parameter. The
    // names come from this file and from MadeUpLibraryTables().
    std::int64_t Rows(const std::string& table) { return CountOf("SELECT count(*) FROM " + table); }
    static bool Offers(const std::string& page) {
        return Has(page, "<a href=\"loadDemoLibrary\">Load the demo library</a>");
    }
};

TEST_F(DemoLibraryPageTest, AnEmptyLibraryIsOfferedTheDemoLibrary) {
    const std::string page = Show("welcome");
    EXPECT_TRUE(Offers(page)) << page;
    EXPECT_TRUE(Has(page, "<p class=\"boxh\">Try Playdex on a demo library</p>"));
    EXPECT_TRUE(Has(page,
                    "fills this empty library with made-up toys, members and loans, which you can "
                    "delete, or replace by starting a new database later."));
}

TEST_F(DemoLibraryPageTest, ALibraryWithAToyOrAMemberIsNotOfferedIt) {
    AddToy("AB 0001/01", "AB1/1", "Ark");
    EXPECT_FALSE(Offers(Show("welcome")));
    // Without this the toy would still hold the offer back, and the member added next would prove
    // nothing. The check in between shows that the offer returns once the library is empty again.
    ExecSQL("DELETE FROM Toys");
    EXPECT_TRUE(Offers(Show("welcome")));
    AddMember(5, "Ann");
    EXPECT_FALSE(Offers(Show("welcome")));
}

TEST_F(DemoLibraryPageTest, AnsweringNoChangesNothing) {
    // The window has to exist, with its answer set, before the page is asked for, since the
    // question is put while Show runs.
    TRecordingApp window;
    window.answer = false;
    const std::string page = Show("loadDemoLibrary");
    // ASSERT and not EXPECT: the next lines read the first question, which must be there.
    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_EQ(window.questions[0], DemoLibraryQuestion());
    EXPECT_TRUE(Has(window.questions[0], "200 made-up toys, 60 members")) << window.questions[0];
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(Rows("Toys"), 0);
    EXPECT_EQ(Rows("Members"), 0);
    EXPECT_TRUE(Has(page, "<title>Welcome to Playdex!</title>"));
    EXPECT_TRUE(Offers(page));
}

TEST_F(DemoLibraryPageTest, AnsweringYesFillsTheLibraryAndShowsItsClouds) {
    TRecordingApp window;
    window.answer = true;
    const std::string page = Show("loadDemoLibrary");
    EXPECT_EQ(window.questions.size(), 1u);
    EXPECT_TRUE(window.messages.empty());
    // The expected counts are taken from SmallMadeUpLibrary(), so a change of its size needs no
    // change here. The figures in the question, 200 and 60, are spelled out in the test above and
    // would have to be changed there.
    EXPECT_EQ(Rows("Toys"), SmallMadeUpLibrary().toys);
    EXPECT_EQ(Rows("Members"), SmallMadeUpLibrary().members);
    EXPECT_TRUE(Has(page, "<title>Welcome to Playdex!</title>"));
    // The page returned by the action itself must already be without the offer, and so must a
    // welcome page asked for afterwards.
    EXPECT_FALSE(Offers(page));
    EXPECT_TRUE(Has(page, "href=\"toys://BAB\"")) << page;
    EXPECT_TRUE(Has(page, "href=\"branch://NTH\""));
    EXPECT_TRUE(Has(page, "href=\"lhistory://"));
    EXPECT_FALSE(Offers(Show("welcome")));
}

// A welcome page can stay open while a member is added, so its link may be followed when the
// library is no longer empty. The action looks again and answers with a warning instead of a
// question.
TEST_F(DemoLibraryPageTest, ALibraryThatIsNoLongerEmptyIsRefusedWithoutAQuestion) {
    AddMember(5, "Ann");
    TRecordingApp window;
    // With yes as the prepared answer, nothing but the check for an empty library keeps the demo
    // data out.
    window.answer = true;
    const std::string page = Show("loadDemoLibrary");
    EXPECT_TRUE(window.questions.empty());
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].first, TMessageKind::Warning);
    EXPECT_EQ(window.messages[0].second, DemoLibraryRefusal());
    EXPECT_TRUE(Has(DemoLibraryRefusal(), "Nothing was changed."));
    EXPECT_EQ(Rows("Members"), 1);
    EXPECT_EQ(Rows("Toys"), 0);
    EXPECT_TRUE(Has(page, "<title>Welcome to Playdex!</title>"));
}

TEST_F(DemoLibraryPageTest, AFailedWriteIsShownAndNothingIsChanged) {
    // The trigger makes SQLite refuse every insert into History, so the load fails at the first
    // history row. Rows written to other tables before that have to be undone as well.
    ExecSQL(
        "CREATE TRIGGER NoHistory BEFORE INSERT ON History BEGIN "
        "SELECT RAISE(ABORT, 'history is refused today'); END");
    TRecordingApp window;
    window.answer = true;
    const std::string page = Show("loadDemoLibrary");
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].first, TMessageKind::Error);
    // The database's own reason, here the text raised by the trigger, is appended to the fixed
    // sentence.
    EXPECT_EQ(window.messages[0].second,
              "The demo library could not be loaded, and nothing was changed: history is "
              "refused today");
    // One row left in any of the tables would mean that the load had been kept in part; it would
    // also show up as a missing offer on the page.
    for (const std::string& table : MadeUpLibraryTables()) EXPECT_EQ(Rows(table), 0) << table;
    EXPECT_TRUE(Offers(page));
}

}  // namespace
}  // namespace playdex::testing
