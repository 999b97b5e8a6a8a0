// Page addresses: splitting, making, and values that survive the trip.
#include <gtest/gtest.h>

#include "framework/url.h"

namespace playdex::testing {
namespace {

TEST(PageAddress, AWordWithoutParametersIsTheWholeAddress) {
    std::string word;
    // splitURL replaces the list it is given: the old entry has to be gone, not joined by new
    // ones.
    TParameterList parameters{{"old", "x"}};
    splitURL("reservation", word, parameters);
    EXPECT_EQ(word, "reservation");
    EXPECT_TRUE(parameters.empty());
}

TEST(PageAddress, PiecesSplitAtAmpersandsAndTheFirstEquals) {
    std::string word;
    TParameterList parameters;
    splitURL("cancelReservation?oid=12&&memberNumber=7&flag&sum=a=b", word, parameters);
    EXPECT_EQ(word, "cancelReservation");
    // An empty piece between two ampersands still counts, as an entry with empty name and value. A
    // piece without an equals sign is a name alone, and later equals signs belong to the value, so
    // sum holds "a=b".
    TParameterList expected{
        {"oid", "12"}, {"", ""}, {"memberNumber", "7"}, {"flag", ""}, {"sum", "a=b"}};
    EXPECT_EQ(parameters, expected);
}

TEST(PageAddress, AwkwardValuesComeBackAsTheyWereGiven) {
    const std::vector<std::string> values = {
        "Tom & Jerry",     "a=b",           "100%", "%20", "C++ 2+2", "  spaced  ",
        "Zoë's café £5 €", "line\r\nbreak", "?&=#", ""};
    for (const auto& value : values) {
        std::string url = makeURL("search", {"searchWords", value, "title", "T"});
        EXPECT_EQ(url.find(' '), std::string::npos) << url;
        std::string word;
        TParameterList parameters;
        splitURL(url, word, parameters);
        EXPECT_EQ(word, "search");
        // Stops the test before the indexing below if an ampersand in a value was split into extra
        // parameters.
        ASSERT_EQ(parameters.size(), 2u) << url;
        EXPECT_EQ(parameters[0].first, "searchWords");
        EXPECT_EQ(parameters[0].second, value) << url;
        EXPECT_EQ(parameters[1].second, "T");
    }
}

// An empty value is written without its equals sign. splitURL reads such a bare name back with an
// empty value, so the round trip still holds.
TEST(PageAddress, MadeAddressesWriteEmptyValuesAsBareNames) {
    EXPECT_EQ(makeURL("graph.LoanOfToy.png", {"toy", "B12", "big", "", "last"}),
              "graph.LoanOfToy.png?toy=B12&big&last");
    EXPECT_EQ(makeURL("home", {}), "home");
    EXPECT_EQ(makeURL("x", {"a b", "1+1"}), "x?a%20b=1%2B1");
}

TEST(PageAddress, AHandWrittenPlusStaysAPlus) {
    // Links written into pages are not form submissions: "+" is not a blank there.
    std::string word;
    TParameterList parameters;
    splitURL("search?searchWords=C++%20toys", word, parameters);
    EXPECT_EQ(parameters[0].second, "C++ toys");
}

}  // namespace
}  // namespace playdex::testing
