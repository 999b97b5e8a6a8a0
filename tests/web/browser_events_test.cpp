// Events from the browser are taken only when every field has the type the window reads.
#include <gtest/gtest.h>

#include "web/browser_events.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

// An empty answer means that the event is taken. The texts cover both ends of what is allowed:
// optional fields such as dialog, tab, action or shift may be left out or given, an empty href or
// field list is fine, a width may be as large as a 32-bit int holds, and a field the check does
// not know is ignored.
TEST(BrowserEventsTest, WellFormedEventsOfEveryKindAreTaken) {
    for (
        const char* text : {
            R"({"type":"click","href":"toy:12"})",
            R"({"type":"click","href":"","dialog":3,"tab":"ab"})",
            R"({"type":"form","fields":[]})",
            R"({"type":"form","action":"post","target":"","enctype":"","method":"","fields":[["a","b"]]})",
            R"({"type":"key","key":13})",
            R"({"type":"key","key":-1,"shift":false,"ctrl":true,"alt":false})",
            R"({"type":"menu","item":"mnuHome","alt":false,"ctrl":false})",
            R"({"type":"answer","id":1,"button":"OK"})",
            R"({"type":"history","step":-1})",
            R"({"type":"width","width":800})",
            R"({"type":"width","width":2147483647,"unknown":[1,2]})",
        })
        EXPECT_EQ(BrowserEventProblem(json::parse(text)), "") << text;
}

TEST(BrowserEventsTest, MalformedEventsSayWhatIsWrong) {
    // The first cases are not objects or lack a type that is text, which gives "Not an event"; a
    // type that is text but not on the list gives "Unknown event". After that, a missing required
    // field reads "has no", and a wrong type reads "must be", for optional fields too. Widths of
    // 2147483648 and -2147483649 lie one beyond a 32-bit int on either side and are refused, not
    // wrapped. Each form field must be a pair of exactly two texts.
    const std::pair<const char*, const char*> cases[] = {
        {R"([1,2])", "Not an event"},
        {R"("click")", "Not an event"},
        {R"({"href":"x"})", "Not an event"},
        {R"({"type":7})", "Not an event"},
        {R"({"type":"stop"})", "Unknown event"},
        {R"({"type":"image","src":"graph"})", "Unknown event"},
        {R"({"type":"width","width":"wide"})", "The event's width must be a whole number"},
        {R"({"type":"width","width":1.5})", "The event's width must be a whole number"},
        {R"({"type":"width","width":2147483648})", "The event's width must be a whole number"},
        {R"({"type":"width","width":-2147483649})", "The event's width must be a whole number"},
        {R"({"type":"width"})", "The event has no width"},
        {R"({"type":"answer","id":1})", "The event has no button"},
        {R"({"type":"answer","id":"1","button":"OK"})", "The event's id must be a whole number"},
        {R"({"type":"answer","id":1,"button":null})", "The event's button must be text"},
        {R"({"type":"history"})", "The event has no step"},
        {R"({"type":"history","step":"back"})", "The event's step must be a whole number"},
        {R"({"type":"click","href":"x","dialog":"2"})",
         "The event's dialog must be a whole number"},
        {R"({"type":"click","href":"x","tab":5})", "The event's tab must be text"},
        {R"({"type":"click","href":["x"]})", "The event's href must be text"},
        {R"({"type":"key","key":13,"ctrl":1})", "The event's ctrl must be true or false"},
        {R"({"type":"menu","item":{}})", "The event's item must be text"},
        {R"({"type":"form","fields":{"a":"b"}})",
         "The event's fields must be a list of name and value pairs"},
        {R"({"type":"form","fields":[["a"]]})",
         "The event's fields must be a list of name and value pairs"},
        {R"({"type":"form","fields":[["a",1]]})",
         "The event's fields must be a list of name and value pairs"},
        {R"({"type":"form","fields":[["a","b","c"]]})",
         "The event's fields must be a list of name and value pairs"},
        {R"({"type":"form","action":false,"fields":[]})", "The event's action must be text"},
    };
    for (const auto& [text, problem] : cases)
        EXPECT_EQ(BrowserEventProblem(json::parse(text)), problem) << text;
    // With exceptions turned off, the parser returns a discarded value for text that is not JSON.
    // The check has to accept that value and name the problem, so a caller can pass the result on
    // without a separate test.
    EXPECT_EQ(BrowserEventProblem(json::parse("not json", nullptr, false)), "Not an event");
}

}  // namespace
}  // namespace playdex::testing
