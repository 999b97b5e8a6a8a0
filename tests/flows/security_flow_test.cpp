// The program's HTTP server refuses what does not come from its own window.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "flows/running_playdex.h"

namespace playdex::testing {
namespace {

// Checks by status code which requests the server turns away: 403 for a missing secret, foreign
// Host or foreign Origin, 404 for a path outside the served folders, 409 for an event of a
// replaced tab and 400 for an event it cannot take. The SecurityFlow tests share one program,
// started before the first of them and deleted after the last, so tabs attached and files written
// by one test are still there for the next. The PortFlow tests need command lines of their own and
// start the program themselves.
class SecurityFlow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { program = new TRunningPlaydex(); }
    static void TearDownTestSuite() {
        delete program;
        program = nullptr;
    }
    static TRunningPlaydex* program;
};
TRunningPlaydex* SecurityFlow::program = nullptr;

TEST_F(SecurityFlow, RequestsWithoutTheSecretAreRefused) {
    std::string host = "Host: " + program->Base().substr(std::strlen("http://"));
    for (const char* path :
         {"/", "/viewer", "/print", "/shell.js", "/images/logo.png", "/favicon.ico"}) {
        EXPECT_EQ(program->Get(path, {host}).status, 403) << path;
        EXPECT_EQ(program->Get(path, {host, "Cookie: playdex=wrong"}).status, 403) << path;
    }
    auto event = program->Post("/event", R"({"type":"menu","item":"mnuHome"})",
                               {host, "Origin: " + program->Base()});
    EXPECT_EQ(event.status, 403);
}

TEST_F(SecurityFlow, TheEntryAddressSetsTheCookieAndMovesOnToTheShell) {
    std::string host = "Host: " + program->Base().substr(std::strlen("http://"));
    auto answer = program->Get("/?key=" + program->Key(), {host});
    EXPECT_EQ(answer.status, 200);
    // From the program's own origin, so that the browser sends the cookie with the next request.
    EXPECT_TRUE(Has(answer.body, "<meta http-equiv=\"refresh\" content=\"0;url=/\">"));
    EXPECT_FALSE(Has(answer.body, program->Key()));
    EXPECT_NE(answer.headers["set-cookie"].find("playdex=" + program->Key()), std::string::npos);
    EXPECT_NE(answer.headers["set-cookie"].find("HttpOnly"), std::string::npos);
    EXPECT_NE(answer.headers["set-cookie"].find("SameSite=Strict"), std::string::npos);
    // The key is taken only on the entry address.
    EXPECT_EQ(program->Get("/viewer?key=" + program->Key(), {host}).status, 403);
    EXPECT_EQ(program->Get("/?launch=" + program->Key(), {host}).status, 403);
}

TEST_F(SecurityFlow, TheProgramListensOnALoopbackAddressOfItsOwn) {
    // Not 127.0.0.1, where every other local service is, and it does not answer there.
    EXPECT_TRUE(program->Base().rfind("http://127.", 0) == 0) << program->Base();
    EXPECT_FALSE(Has(program->Base(), "//127.0.0.1:"));
    std::string other = "http://127.0.0.1:" + std::to_string(program->Port());
    // GetUrl throws when nothing answers, which is the outcome wanted; a refusal with 403 would be
    // an answer and fail the test.
    EXPECT_THROW(TRunningPlaydex::GetUrl(other + "/shell.css", program->DefaultHeaders()),
                 std::runtime_error);
}

TEST_F(SecurityFlow, AForeignHostIsRefused) {
    auto headers = program->DefaultHeaders();
    headers.push_back("Host: evil.example:" + std::to_string(program->Port()));
    EXPECT_EQ(program->Get("/", headers).status, 403);
    EXPECT_EQ(program->Get("/viewer", headers).status, 403);
}

TEST_F(SecurityFlow, ACrossOriginPostIsRefused) {
    for (const char* origin :
         {"Origin: http://evil.example", "Origin: null", "Origin: http://127.0.0.1:1"}) {
        // The cookie is right, so the Origin decides. An origin is scheme, host and port together,
        // which makes a loopback address with port 1 as foreign as another host.
        THeaders headers = {"Cookie: playdex=" + program->Key(), origin};
        EXPECT_EQ(program->Post("/attach", "{}", headers).status, 403) << origin;
    }
    // A POST without any Origin is refused too.
    EXPECT_EQ(program->Post("/attach", "{}", {"Cookie: playdex=" + program->Key()}).status, 403);
}

TEST_F(SecurityFlow, PathsOutsideTheProgramFoldersAreRefused) {
    for (const char* path :
         {"/images/../../../../etc/passwd", "/images/%2e%2e/%2e%2e/etc/passwd",
          "/images/..%2fmain.cpp", "/userguide/../playdex", "/images//etc/passwd", "/etc/passwd",
          "/images/toolbar/../../CMakeCache.txt"}) {
        auto answer = program->Get(path);
        EXPECT_EQ(answer.status, 404) << path;
        EXPECT_EQ(answer.body.find("root:"), std::string::npos) << path;
    }
    // These files do exist: a server that answered 404 to everything would pass the loop above and
    // fail here.
    EXPECT_EQ(program->Get("/images/logo.png").status, 200);
    EXPECT_EQ(program->Get("/images/toolbar/back.png").status, 200);
    EXPECT_EQ(program->Get("/userguide/index.html").status, 200);
}

// The tab's icon is the logo, small, as a PNG where browsers look for it.
TEST_F(SecurityFlow, TheTabsIconIsServed) {
    auto icon = program->Get("/favicon.ico");
    ASSERT_EQ(icon.status, 200);
    EXPECT_EQ(icon.headers["content-type"], "image/png");
    // Eight signature bytes, four of chunk length and four of chunk type put the width at 16 and
    // the height at 20, so 24 bytes must be there before they are read.
    ASSERT_GE(icon.body.size(), 24u);
    EXPECT_EQ(icon.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
    // Width and height, big-endian, in the header chunk.
    auto number = [&](std::size_t at) {
        // The casts keep a byte above 127 from turning negative where char is signed. The bytes 00
        // 00 00 20 in hexadecimal give 32.
        return (static_cast<unsigned char>(icon.body[at]) << 24) |
               (static_cast<unsigned char>(icon.body[at + 1]) << 16) |
               (static_cast<unsigned char>(icon.body[at + 2]) << 8) |
               static_cast<unsigned char>(icon.body[at + 3]);
    };
    EXPECT_EQ(number(16), 32);
    EXPECT_EQ(number(20), 32);
    EXPECT_TRUE(Has(program->Get("/").body, "<link rel=\"icon\" href=\"/favicon.ico\""));
}

TEST_F(SecurityFlow, PicturesAreServedFromTheDataImagesFolderOnly) {
    const std::filesystem::path pictures = program->DataFolder() / "home" / "images";
    std::filesystem::create_directories(pictures);
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the request is made.
    std::ofstream(pictures / "Thumbnail of AB12.png") << "picture bytes";
    auto answer = program->Get("/pictures/Thumbnail%20of%20AB12.png");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "picture bytes");
    EXPECT_EQ(answer.headers["content-type"], "image/png");
    for (const char* path :
         {"/pictures/../playdex.db", "/pictures/%2e%2e/settings.ini", "/pictures/missing.png"})
        EXPECT_EQ(program->Get(path).status, 404) << path;
}

TEST_F(SecurityFlow, EveryAnswerCarriesTheContentSecurityPolicy) {
    for (const char* path : {"/", "/viewer", "/images/logo.png", "/nothing"}) {
        auto answer = program->Get(path);
        // The semicolon right after 'self' matters: a further script source added behind it would
        // break the match.
        EXPECT_NE(answer.headers["content-security-policy"].find("script-src 'self';"),
                  std::string::npos)
            << path;
        EXPECT_EQ(answer.headers["content-security-policy"].find("unsafe-eval"), std::string::npos);
    }
}

TEST_F(SecurityFlow, EventsOfAnotherTabAreRefused) {
    auto first = program->Post("/attach", "{}").Json()["tab"].get<std::string>();
    auto second = program->Post("/attach", "{}").Json()["tab"].get<std::string>();
    nlohmann::json event = {{"type", "menu"}, {"item", "mnuHome"}, {"tab", first}};
    // The second attach has taken the window over, so the first tab's event is refused although
    // its secret is right.
    EXPECT_EQ(program->Post("/event", event.dump()).status, 409);
    event["tab"] = second;
    EXPECT_EQ(program->Post("/event", event.dump()).status, 200);
    // Only the browser's own kinds of events are taken.
    EXPECT_EQ(
        program->Post("/event", nlohmann::json{{"type", "stop"}, {"tab", second}}.dump()).status,
        400);
    EXPECT_EQ(program->Post("/event", "not json").status, 400);
}

}  // namespace
}  // namespace playdex::testing

namespace playdex::testing {
namespace {

TEST(PortFlow, ABusyPortGivesWayToAFreeOne) {
    // Another service listens on the port on every address.
    int busy = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address means every local address and port 0, for which bind picks a free port;
    // getsockname then tells which one, in network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(busy, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(busy, 1), 0);
    ASSERT_EQ(getsockname(busy, reinterpret_cast<sockaddr*>(&address), &length), 0);
    int port = ntohs(address.sin_port);
    TRunningPlaydex program({"--port", std::to_string(port)});
    EXPECT_NE(program.Port(), port);
    EXPECT_EQ(program.Get("/").status, 200);
    close(busy);
}

TEST(PortFlow, BadCommandLinesAreRefusedWithAMessage) {
    std::string output;
    FILE* run = popen((std::string(PLAYDEX_EXECUTABLE) + " --port http 2>&1").c_str(), "r");
    char buffer[256];
    while (fgets(buffer, sizeof buffer, run)) output += buffer;
    // pclose gives a wait status, from which WEXITSTATUS takes the exit code. The 2>&1 in the
    // command matters too, since popen passes on standard output alone.
    EXPECT_EQ(WEXITSTATUS(pclose(run)), 2);
    EXPECT_NE(output.find("--port needs a port number from 0 to 65535, not \"http\""),
              std::string::npos);
    EXPECT_NE(output.find("Usage: playdex"), std::string::npos);
}

}  // namespace
}  // namespace playdex::testing
