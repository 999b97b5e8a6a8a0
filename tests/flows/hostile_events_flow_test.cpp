// Whatever the browser sends, every event gets an answer: malformed ones are refused with 400,
// in and out of a question or dialog, the question stays answerable and the program still stops.
#include <gtest/gtest.h>

#include <random>

#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

using nlohmann::json;

// Events the window cannot read; each is refused with a JSON body saying why.
std::vector<std::string> MalformedEvents(const std::string& tab, int modalId) {
    const std::string t = "\"tab\":\"" + tab + "\"";
    // The id appears both bare and in quotes in the list, because only the bare number has the
    // right type.
    const std::string id = std::to_string(modalId);
    return {
        "{" + t + ",\"type\":\"width\",\"width\":\"wide\"}",
        "{" + t + ",\"type\":\"width\"}",
        "{" + t + ",\"type\":\"answer\",\"id\":" + id + "}",
        "{" + t + ",\"type\":\"answer\",\"id\":\"" + id + "\",\"button\":\"Yes\"}",
        "{" + t + ",\"type\":\"answer\",\"id\":" + id + ",\"button\":7}",
        "{" + t + ",\"type\":\"click\",\"dialog\":\"" + id + "\",\"href\":\"x\"}",
        "{" + t + ",\"type\":\"form\",\"dialog\":" + id + ",\"fields\":[[\"button\"]]}",
        "{" + t + ",\"type\":\"form\",\"fields\":[[1,2]]}",
        "{" + t + ",\"type\":\"key\",\"key\":\"13\"}",
        "{" + t + ",\"type\":\"menu\",\"item\":null}",
        "{\"tab\":7,\"type\":\"menu\",\"item\":\"mnuHome\"}",
        "{" + t + ",\"type\":\"click\",\"href\":\"\xff\xfe\"}",
        "{" + t + ",\"type\":\"stop\"}",
        "[" + t + "]",
        "",
    };
}

// Each test gets a new program standing at the test bench, whose buttons open the question and the
// dialog. Tests that open one keep its event waiting on a thread, send bad events meanwhile, and
// then check that the box can still be answered or the program stopped.
class HostileEventsFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        program = std::make_unique<TRunningPlaydex>();
        program->Attach();
        ASSERT_EQ(program->Event({{"type", "menu"}, {"item", "mnuTest"}}).status, 200);
    }
    // Sends every malformed event `rounds` times and expects a 400 with a JSON reason each time.
    void SendMalformed(int modalId, int rounds) {
        // The list is built from the live tab, so an event is refused for its one fault and not
        // for a wrong tab, except where the tab itself is the fault.
        auto events = MalformedEvents(program->Tab(), modalId);
        for (int round = 0; round < rounds; ++round)
            for (const auto& body : events) {
                // The text is posted as it is. Bodies such as the empty one, or the one with stray
                // bytes, could not be written out from a json value.
                auto answer = program->Post("/event", body);
                EXPECT_EQ(answer.status, 400) << body;
                json reason = answer.Json();
                // The type is tested first because looking up a name in an array or a string would
                // throw.
                EXPECT_TRUE(reason.is_object() && reason["ok"] == false &&
                            reason["error"].is_string())
                    << body << " -> " << answer.body;
            }
    }
    json OpenQuestion(THttpAnswer& answer, std::thread& waiting) {
        // The event is answered only once the question is closed, so the caller must keep answer
        // alive and join waiting.
        waiting = program->EventInBackground(Press("Ask"), answer);
        return program->WaitForPush(
            [](const json& m) { return m["type"] == "modal" && m["kind"] == "question"; });
    }
    std::unique_ptr<TRunningPlaydex> program;
};

TEST_F(HostileEventsFlow, MalformedEventsAreRefusedOutsideAQuestion) {
    // No box is open here, so the id 1 only fills the place of a number.
    SendMalformed(1, 1);
    EXPECT_EQ(program->Event({{"type", "menu"}, {"item", "mnuHome"}}).status, 200);
}

TEST_F(HostileEventsFlow, AQuestionStaysAnswerableAfterMalformedEvents) {
    THttpAnswer asked;
    std::thread waiting;
    json question = OpenQuestion(asked, waiting);
    SendMalformed(question["id"], 4);  // 60 malformed events while the box is open
    auto reply = program->Event({{"type", "answer"}, {"id", question["id"]}, {"button", "Yes"}});
    EXPECT_EQ(reply.status, 200) << reply.body;
    waiting.join();
    EXPECT_EQ(asked.status, 200);
    EXPECT_TRUE(Has(program->Viewer(), "The answer was Yes"));
}

TEST_F(HostileEventsFlow, ADialogStaysUsableAfterMalformedEvents) {
    THttpAnswer shown;
    auto waiting = program->EventInBackground(Press("Dialog"), shown);
    json dialog = program->WaitForPush(
        [](const json& m) { return m["type"] == "modal" && m["kind"] == "dialog"; });
    int id = dialog["id"];
    SendMalformed(id, 2);
    // A well-formed form with the same id ends the dialog, and the page then repeats the name it
    // carried.
    program->Event(
        {{"type", "form"},
         {"dialog", id},
         {"fields", json::array({json::array({"Name", "Ann"}), json::array({"button", "OK"})})}});
    waiting.join();
    EXPECT_EQ(shown.status, 200);
    EXPECT_TRUE(Has(program->Viewer(), "The dialog said OK to Ann"));
}

TEST_F(HostileEventsFlow, SigtermEndsTheProgramWhileAQuestionIsOpen) {
    THttpAnswer asked;
    std::thread waiting;
    json question = OpenQuestion(asked, waiting);
    SendMalformed(question["id"], 4);
    EXPECT_EQ(program->Stop(std::chrono::seconds(5)), 0);
    // The thread is joined even though its answer is not looked at, because destroying a joinable
    // thread ends the whole test program.
    waiting.join();
}

// ---------------------------------------------------------------- fuzzing

// Generated events of every kind, with fields of the right type, the wrong type, missing,
// huge, or holding bytes that are not UTF-8. Menu items and links are made up, so nothing
// generated closes the program.
class TEventFuzzer {
  public:
    // A fixed seed gives the same events on each run with the same library, so a failure can be
    // repeated.
    TEventFuzzer(std::string tab, unsigned seed) : tab_(std::move(tab)), random_(seed) {}

    // Builds the JSON as text, piece by piece, since a JSON library would not write the broken
    // forms wanted here. The brace is left open until the return, so each part can simply be added
    // with a leading comma.
    std::string Next(int modalId) {
        static const char* const types[] = {"click", "form", "key",  "menu",  "answer",
                                            "width", "drop", "stop", "image", ""};
        // The rows run parallel to types: one index picks both, so a new type needs its row of
        // fields at the same place.
        static const std::vector<std::vector<std::string>> fields = {
            {"href"},
            {"action", "target", "method", "enctype", "fields"},
            {"key", "shift", "ctrl", "alt"},
            {"item", "alt", "ctrl"},
            {"id", "button"},
            {"width"},
            {"files"},
            {},
            {"src"},
            {}};
        std::size_t kind = Pick(std::size(types));
        std::string body = "{\"type\":" + Quoted(types[kind]);
        // Nine in ten events have a tab and nine in ten of those the right one, so about 81 in 100
        // get past the tab and try the rest.
        if (Pick(10) > 0) body += ",\"tab\":" + (Pick(10) > 0 ? Quoted(tab_) : AnyValue());
        if (Pick(3) == 0) body += ",\"dialog\":" + (Pick(2) ? std::to_string(modalId) : AnyValue());
        for (const std::string& field : fields[kind]) {
            if (Pick(6) == 0) continue;  // missing
            // Half the values have the form the field expects, so some events are good enough to
            // be carried out.
            body += ",\"" + field + "\":" + (Pick(2) ? GoodValue(field, modalId) : AnyValue());
        }
        // The last character goes before the brace is added. A closing quote lost this way breaks
        // the JSON, while a width of 4200 only becomes 420 and stays readable.
        if (Pick(20) == 0) body.pop_back();  // cut short
        return body + "}";
    }

  private:
    std::size_t Pick(std::size_t n) {
        // Both bounds are included, hence n - 1. n must be at least 1, as zero would wrap round to
        // the largest value.
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    // Nothing is escaped, so the text must already be written as JSON expects, or be broken on
    // purpose.
    static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

    std::string Text() {
        switch (Pick(6)) {
            case 0:
                return std::string(100000 + Pick(1000), 'x');
            case 1:
                return "\xc3\x28\xa0\xa1";  // not UTF-8
            case 2:
                return "\\ud800";  // a lone surrogate
            case 3:
                return "made-up:" + std::to_string(Pick(1000000));
            case 4:
                // Well-formed text for contrast, with a multi-byte character, an escaped quote,
                // markup and an escaped line break.
                return "\xe2\x82\xac \\\" <b>&amp;</b> \\n";
            default:
                return "";
        }
    }

    std::string GoodValue(const std::string& field, int modalId) {
        if (field == "shift" || field == "ctrl" || field == "alt")
            return Pick(2) ? "true" : "false";
        // Runs from -10 to 289, so the type is right while the value may be negative.
        if (field == "key") return std::to_string(static_cast<int>(Pick(300)) - 10);
        if (field == "width") return std::to_string(Pick(5000));
        if (field == "id") return std::to_string(Pick(2) ? modalId : static_cast<int>(Pick(50)));
        if (field == "button") return Quoted(Pick(2) ? "OK" : Text());
        if (field == "fields") {
            std::string pairs = "[";
            // n is drawn once, before the loop, and gives zero to three pairs. Zero leaves an
            // empty list.
            for (std::size_t i = 0, n = Pick(4); i < n; ++i)
                pairs +=
                    (i ? "," : "") + std::string("[") + Quoted(Text()) + "," + Quoted(Text()) + "]";
            return pairs + "]";
        }
        return Quoted(Text());
    }

    // Values chosen without regard to the field: wrong types, a fraction, numbers at or beyond the
    // 64-bit limits, and arrays nested 64 deep.
    std::string AnyValue() {
        switch (Pick(9)) {
            case 0:
                return "null";
            case 1:
                return "true";
            case 2:
                return std::to_string(Pick(100000)) + ".5";
            case 3:
                return "-99999999999999999999";
            case 4:
                return "[[\"a\"],[1,2,3],{}]";
            case 5:
                return "{\"a\":{\"b\":[]}}";
            case 6:
                return std::string(64, '[') + std::string(64, ']');
            case 7:
                return "18446744073709551615";
            default:
                return Quoted(Text());
        }
    }

    std::string tab_;
    std::mt19937 random_;
};

// Every generated event gets one of the answers the window gives; after them all the program
// still shows its pages and stops cleanly.
TEST_F(HostileEventsFlow, FuzzedEventsAreAllAnsweredInAndOutOfAQuestion) {
    TEventFuzzer fuzzer(program->Tab(), 20261214);
    std::map<long, int> statuses;
    auto send = [&](int count, int modalId) {
        for (int i = 0; i < count; ++i) {
            std::string body = fuzzer.Next(modalId);
            auto answer = program->Post("/event", body);
            // The counts run over both rounds, outside and inside the question.
            ++statuses[answer.status];
            EXPECT_TRUE(answer.status == 200 || answer.status == 400 || answer.status == 409)
                << answer.status << " for " << body.substr(0, 300) << " -> " << answer.body;
            EXPECT_TRUE(answer.Json().is_object()) << body.substr(0, 300);
        }
    };
    send(1500, 1);
    // Back to the test bench, since the Ask button is there and the first round may have left
    // another page.
    ASSERT_EQ(program->Event({{"type", "menu"}, {"item", "mnuTest"}}).status, 200);
    THttpAnswer asked;
    std::thread waiting;
    json question = OpenQuestion(asked, waiting);
    send(1500, question["id"]);
    program->Event({{"type", "answer"}, {"id", question["id"]}, {"button", "No"}});
    waiting.join();
    EXPECT_EQ(asked.status, 200);
    // Of 3000 events many must be refused and some accepted. Without the lower bound on 200 the
    // test would also pass if the events no longer got beyond the first check.
    EXPECT_GT(statuses[400], 1000);
    EXPECT_GT(statuses[200], 10);
    EXPECT_EQ(program->Get("/shell.css").status, 200);
    EXPECT_EQ(program->Event({{"type", "menu"}, {"item", "mnuHome"}}).status, 200);
    EXPECT_TRUE(Has(program->Viewer(), "Welcome to Playdex"));
    EXPECT_EQ(program->Stop(std::chrono::seconds(5)), 0);
}

}  // namespace
}  // namespace playdex::testing
