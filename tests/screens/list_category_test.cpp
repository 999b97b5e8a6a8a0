/*
 * Builds the toy category list on a test database and checks both the rows behind it and the HTML
 * page made from them. A test that needs data adds its categories and toys first, then creates a
 * TListCategory and reads it through Page(), or through Execute() followed by Rows(). The page
 * checks look for fragments, so the markup around the cells may change without failing them.
 */
#include "screens/list_category.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/toy_test_support.h"

namespace playdex {
namespace {

using testing::ToyDatabaseTest;

class ListCategoryTest : public ToyDatabaseTest {};

// Resumes one character after each hit, so overlapping matches are counted too.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(ListCategoryTest, NoCategoriesGiveTheMessage) {
    TListCategory list;
    const std::string page = list.Page();
    EXPECT_EQ(list.Title, "List of Toy categories");
    EXPECT_NE(page.find("List of Toy categories"), std::string::npos);
    EXPECT_NE(page.find("There are no Toy categories!"), std::string::npos);
    EXPECT_EQ(page.find("cat://"), std::string::npos);
}

TEST_F(ListCategoryTest, EachCategoryWithItsToysInStock) {
    AddCategory("A", "Animals");
    AddCategory("AB", "Activity boards");
    AddCategory("BK", "Books");
    AddCategory("Z", "Zoo");
    for (const char* typed : {"A1", "A2", "A3/2", "AB1", "BK5"}) AddToy(typed);
    // These two toys belong to A and BK but must not be counted: A has four toys and shows 3, BK
    // has two and shows 1.
    AddToy("A4", "Gone", 0, "Base", EncodeDate(2020, 1, 1));
    AddToy("BK6", "Gone", 0, "Base", EncodeDate(2020, 1, 1));
    AddToy("Q1");  // a category that is not there

    TListCategory list;
    list.Execute();
    // The loop below indexes Rows() by the four expected entries, so a wrong size has to stop the
    // test here. Q1 adds no row, because rows come from categories and not from toys.
    ASSERT_EQ(list.Rows().size(), 4u);
    const std::vector<std::pair<std::string, int>> expected = {
        {"A", 3}, {"AB", 1}, {"BK", 1}, {"Z", 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.Rows()[i].code, expected[i].first);
        EXPECT_EQ(list.Rows()[i].toys, expected[i].second) << expected[i].first;
    }

    const std::string page = list.Page();
    EXPECT_NE(page.find("<a href=\"cat://A\">A</a>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"toys://A\">3</a>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"toys://BK\">1</a>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"cat://Z\">Z</a>"), std::string::npos);
    EXPECT_EQ(page.find("toys://Z"), std::string::npos);  // no toys: the cell stays empty
    EXPECT_NE(page.find("Activity boards"), std::string::npos);
    EXPECT_EQ(Occurrences(page, "cat://"), 4u);
    EXPECT_NE(page.find("<b>Category</b>"), std::string::npos);
    EXPECT_NE(page.find("<b>Name</b>"), std::string::npos);
}

TEST_F(ListCategoryTest, NamesAndCodesAreEscaped) {
    AddCategory("A\"<", "<script>alert(1)</script> & \"friends\"");
    TListCategory list;
    const std::string page = list.Page();
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;friends&quot;"),
              std::string::npos);
    // Left unescaped, the quote in the code would end the href attribute straight after the A.
    EXPECT_NE(page.find("href=\"cat://A&quot;&lt;\""), std::string::npos);
}

}  // namespace
}  // namespace playdex
