#include "app/screen_table.h"
#include "screens/search_ui.h"

#include <gtest/gtest.h>

#include <optional>

#include <memory>
#include <string>

#include "db/database.h"
#include "domain/domain_test_support.h"
#include "domain/member.h"
#include "images/picture_test_support.h"
#include "domain/toy.h"
#include "support/text_checks.h"
#include "ui/navigation.h"
#include "ui/test_host.h"

namespace playdex {
namespace {

using testing::Has;

// Stands in for the toy and member screens: shows which record it was opened for.
class TRecordShownUI : public TUI {
  public:
    // Code and data are joined into one line, so member 7 opened under code 16 reads "record 16
    // 7". The tests compare this text whole, so a change of wording here breaks them.
    bool InitFor(std::uint8_t code, const std::string& data) override {
        Document.Clear();
        Document.Append("record " + std::to_string(code) + " " + data);
        return true;
    }
    // Left empty so that generating the page keeps the line written by InitFor.
    void GenerateDocument() override {}
};

class SearchUITest : public testing::DomainDatabaseTest {
  protected:
    void SetUp() override {
        DomainDatabaseTest::SetUp();
        for (std::uint8_t code : {ScreenCode::ViewToy, ScreenCode::ViewMember, ScreenCode::ViewChild})
            factory.Register(code, "TRecordShownUI", [] { return std::make_unique<TRecordShownUI>(); });
    }
    // Searches as the search box does; gives the page shown at the end.
    std::string Search(const std::string& text, std::uint8_t mode = ScreenCode::SearchAll) {
        // The mode is itself a screen code, and each mode used here must lead to a TSearchUI, or
        // the cast below gives null.
        host.navigation.GoToScreen(mode, text, false);
        auto* screen = dynamic_cast<TSearchUI*>(host.navigation.Current());
        EXPECT_NE(screen, nullptr);
        // EXPECT_NE records the failure but carries on, so this return keeps the null pointer from
        // being used. ASSERT_NE would not compile in a function that returns a value.
        if (!screen) return {};
        screen->GenerateDocument();
        // Taken before the queued message is handled, because after that the current screen may be
        // the record's and no longer this one.
        status = screen->StatusText;
        std::string page = screen->DocumentText();
        if (host.navigation.HasQueuedMessage()) {
            host.navigation.ProcessQueuedMessage();
            page = host.navigation.Current()->DocumentText();
        }
        return page;
    }
    void NewToy(const std::string& typed, const std::string& name) {
        TToy toy;
        toy.Number.SetUserText(typed);
        toy.Name = name;
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(toy.New());
    }
    void NewMember(int number, const std::string& first, const std::string& last) {
        TMember member;
        member.Number.SetNumber(number);
        member.FirstName = first;
        member.LastName = last;
        ASSERT_TRUE(member.New());
    }

    // Must stay above host, which is built from it; members are constructed in the order they are
    // declared.
    TScreenFactory factory = ProgramScreens();
    testing::TTestHost host{factory};
    std::string status;
};

TEST_F(SearchUITest, ABlankSearchExplainsWhatToType) {
    const std::string page = Search("   ");
    EXPECT_TRUE(Has(page,
                    "Please type the number of a Toy or Member, or a word from a name, in the "
                    "search box in the top right corner and then click [Search]"))
        << page;
}

TEST_F(SearchUITest, AnExistingNumberOpensItsRecord) {
    NewToy("B12", "Bricks");
    NewMember(7, "Ann", "Smith");
    EXPECT_EQ(Search("b12"), "record 2 B12/1");
    EXPECT_EQ(Search("b12", ScreenCode::SearchToys), "record 2 B12/1");
    EXPECT_EQ(Search("7"), "record 16 7");
    EXPECT_EQ(Search("7", ScreenCode::SearchMembers), "record 16 7");
    // A number of no record is searched for as words.
    EXPECT_TRUE(Has(Search("8"), "No matches."));
    // Search overwrites status each time, so this is the count for "8", the last search made.
    EXPECT_EQ(status, "Number of matches : 0");
}

TEST_F(SearchUITest, OneMatchOpensAtOnceAndSeveralAreListed) {
    NewMember(5, "Élodie", "Dupont");
    NewMember(6, "Bob", "<script>alert(1)</script>");
    NewToy("AB1", "Dupont's farm");
    ExecSQL("INSERT INTO Children (Oid, MemNum, Name) VALUES (900, 6, 'Lego Dupont')");

    // Any case, in any script.
    EXPECT_EQ(Search("éLODIE"), "record 16 5");
    // Matches member 5 by last name, the toy by its name and child 900 by its own, which makes
    // three.
    const std::string page = Search("dupont");
    EXPECT_EQ(status, "Number of matches : 3");
    EXPECT_TRUE(Has(page, "toy://AB1/1"));
    EXPECT_TRUE(Has(page, "member://5"));
    EXPECT_TRUE(Has(page, "child://900"));
    EXPECT_TRUE(Has(page, "Search for &quot;dupont&quot; in database"));

    const std::string escaped = Search("script");
    EXPECT_EQ(escaped, "record 16 6");
    // "o" occurs in both Élodie Dupont and Bob, so the list is shown rather than a record, and the
    // escaped last name can be checked in it.
    const std::string listed = Search("o", ScreenCode::SearchMembers);
    EXPECT_TRUE(Has(listed, "&lt;script&gt;")) << listed;
    EXPECT_FALSE(Has(listed, "<script>"));
}

TEST_F(SearchUITest, MembersAreFoundByTheirOrganisationToo) {
    // The name columns lack the word "nursery", so the first search can succeed only through
    // Organisation.
    ExecSQL(
        "INSERT INTO Members (Oid, MemNum, Name, FirstName, LastName, Organisation) "
        "VALUES (901, 9, 'Kim Lee', 'Kim', 'Lee', 'Sunny Nursery')");
    EXPECT_EQ(Search("NURSERY"), "record 16 9");
    EXPECT_EQ(Search("lee", ScreenCode::SearchMembers), "record 16 9");
    EXPECT_TRUE(Has(Search("nursery", ScreenCode::SearchToys), "No matches."));
}

TEST_F(SearchUITest, WildcardsInTheTextMatchOnlyThemselves) {
    NewToy("AB1", "500 pieces");
    NewToy("AB2", "50% off");
    NewToy("AB3", "a_b");
    // As an SQL LIKE wildcard, "50%" would also match "500 pieces" and give a list of two.
    // Likewise "_" would match all three names.
    EXPECT_EQ(Search("50%", ScreenCode::SearchToys), "record 2 AB2/1");
    EXPECT_EQ(Search("_", ScreenCode::SearchToys), "record 2 AB3/1");
}

TEST_F(SearchUITest, ALongResultSaysItWasCut) {
    // One toy more than the list shows. The number is padded to four digits: n = 7 gets three
    // zeros and becomes "Z  0007/01".
    for (int n = 1; n <= 101; ++n)
        ExecSQL("INSERT INTO Toys (Oid, ToyNum, Name) VALUES (?, ?, 'Ball')",
                {n, "Z  " + std::string(4 - std::to_string(n).size(), '0') + std::to_string(n) +
                        "/01"});
    const std::string page = Search("ball", ScreenCode::SearchToys);
    // The status counts the rows shown, 100, while the page also gives the full total of 101.
    EXPECT_EQ(status, "Number of matches : 100");
    EXPECT_TRUE(Has(page, "Only the first 100 of 101 items are shown.")) << page.substr(0, 300);
}

// With pictures shown, each toy shows its thumbnail (or the written-off sign) and each member
// the picture of a family, or of a family who left; the number sits over the name.
TEST_F(SearchUITest, WithPicturesTheRowsShowThemAboveNothingLost) {
    std::optional<testing::TPictureFolders> pictures(std::in_place, folder.Path());
    // The program's own pictures, as the build draws them.
    Program().folders.programImages = std::filesystem::path(PLAYDEX_BUILD_DIR) / "images";
    testing::TUserSettings settings;
    NewToy("AB1", "Dupont's farm");
    NewToy("AB2", "Dupont's ark");
    ExecSQL("UPDATE Toys SET WrittenOff = 1 WHERE UserToyNum = 'AB2/1'");
    NewMember(5, "Ann", "Dupont");
    TMember left;
    left.Number.SetNumber(6);
    left.LastName = "Dupont";
    left.Joined = EncodeDate(2020, 1, 1);
    left.DateLeft = EncodeDate(2021, 1, 1);
    ASSERT_TRUE(left.New());
    // Only AB1 gets a picture; the written-off AB2 is expected to show the sign instead.
    testing::MakePictures(folder.Path(), {"AB1"});

    const std::string page = Search("dupont");
    EXPECT_TRUE(Has(page, "<img src=\"/pictures/Thumbnail%20of%20AB1.png\" width=\"48\""));
    EXPECT_TRUE(Has(page, "<big><a href=\"toy://AB1/1\">AB1/1</a></big><br/>"
                          "<span class=\"highlight\">Dupont</span>'s farm"))
        << page;
    EXPECT_TRUE(Has(page, "<img src=\"/images/toy%20written%20off.png\" width=\"48\" height=\"48\""));
    EXPECT_TRUE(Has(page, "<img src=\"/images/member.png\" width=\"48\" height=\"48\""));
    EXPECT_TRUE(Has(page, "<img src=\"/images/member%20left.png\" width=\"48\" height=\"48\""));
    EXPECT_TRUE(Has(page, "<a href=\"member://6\">6</a><br/>"));
    // Two toys and two members; being written off or having left does not take a record out of the
    // results.
    EXPECT_EQ(status, "Number of matches : 4");
}

}  // namespace
}  // namespace playdex
