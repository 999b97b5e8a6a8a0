// The pieces of the browser side: request checks, pages with the bridge, served folders,
// downloads and the push channel.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "web/downloads.h"
#include "web/event_queue.h"
#include "web/push_channel.h"
#include "web/security.h"
#include "web/served_folder.h"
#include "web/viewer.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(SecurityTest, HostAndOriginMustBeTheProgramsOwn) {
    TRequestGuard guard("s3cret", "127.4.5.6", 7097);
    EXPECT_TRUE(guard.HostAllowed("127.4.5.6:7097"));
    // Several of these come close to the right host: the port missing, a port one higher, another
    // loopback address, or extra text after the port. Only an exact match may pass, so comparing
    // the beginning would not do.
    for (const char* host : {"127.4.5.6", "127.4.5.6:7098", "127.0.0.1:7097", "localhost:7097",
                             "evil.example:7097", "", "127.4.5.6:7097.evil"})
        EXPECT_FALSE(guard.HostAllowed(host)) << host;
    EXPECT_TRUE(guard.OriginAllowed("http://127.4.5.6:7097"));
    // Scheme, address and port must all match, and even a trailing slash is too much. An absent
    // origin and the "null" that browsers send for opaque origins are refused as well.
    for (const char* origin : {"", "null", "https://127.4.5.6:7097", "http://evil.example",
                               "http://127.4.5.6:7097/", "http://127.0.0.1:7097"})
        EXPECT_FALSE(guard.OriginAllowed(origin)) << origin;
}

TEST(SecurityTest, TheSecretComesFromTheCookieOrTheEntryKey) {
    TRequestGuard guard("s3cret", "127.0.0.1", 1);
    // The cookie is found between others, but its name and value must match whole:
    // "xplaydex=s3cret" contains the right text and is still another cookie.
    EXPECT_TRUE(guard.SecretGiven("a=1; playdex=s3cret; b=2", ""));
    EXPECT_TRUE(guard.SecretGiven("", "s3cret"));
    EXPECT_FALSE(guard.SecretGiven("playdex=s3cre", ""));
    EXPECT_FALSE(guard.SecretGiven("xplaydex=s3cret", ""));
    EXPECT_FALSE(guard.SecretGiven("", ""));
    // Two characters for each unit asked for: 24 gives 48.
    EXPECT_EQ(RandomToken(24).size(), 48u);
    EXPECT_NE(RandomToken(8), RandomToken(8));
}

TEST(SecurityTest, ALaunchTokenWorksOnceAndOnlyWithinAMinute) {
    TRequestGuard guard("s3cret", "127.0.0.1", 1);
    // The time is passed in by the caller, so the minute can be tested without waiting for it.
    auto now = TRequestGuard::Clock::now();
    std::string first = guard.IssueLaunchToken(now);
    std::string second = guard.IssueLaunchToken(now);
    EXPECT_NE(first, second);
    EXPECT_NE(first, guard.Secret());
    EXPECT_FALSE(guard.TakeLaunchToken("", now));
    // Wrong tokens do not use up the right one: first is still accepted after these two tries.
    EXPECT_FALSE(guard.TakeLaunchToken(first.substr(1), now));
    EXPECT_TRUE(guard.TakeLaunchToken(first, now + std::chrono::seconds(59)));
    EXPECT_FALSE(guard.TakeLaunchToken(first, now + std::chrono::seconds(59)));   // spent
    // Taking first did not spend second; it fails on its age alone. 59 seconds is still in time
    // and 60 is not.
    EXPECT_FALSE(guard.TakeLaunchToken(second, now + std::chrono::seconds(60)));  // too late
    // A launch token does not pass as the secret, so it cannot be used as an entry key.
    EXPECT_FALSE(guard.SecretGiven("", first));
}

TEST(SecurityTest, EachDataFolderHasALoopbackAddressOfItsOwn) {
    std::set<std::string> addresses;
    for (int i = 0; i < 200; ++i) {
        std::string folder = "/home/volunteer/Playdex " + std::to_string(i);
        std::string address = LoopbackAddressFor(folder);
        // The address depends on the folder alone, so the same folder gets the same one again.
        EXPECT_EQ(address, LoopbackAddressFor(folder));
        EXPECT_TRUE(address.rfind("127.", 0) == 0) << address;
        EXPECT_NE(address, "127.0.0.1");
        int parts[4] = {};
        ASSERT_EQ(
            std::sscanf(address.c_str(), "%d.%d.%d.%d", &parts[0], &parts[1], &parts[2], &parts[3]),
            4);
        // The second part leaves out 0 and 255, the last part 0, 1 and 255; the third may be any
        // byte.
        EXPECT_TRUE(parts[1] >= 1 && parts[1] <= 254 && parts[2] >= 0 && parts[2] <= 255 &&
                    parts[3] >= 2 && parts[3] <= 254)
            << address;
        addresses.insert(address);
    }
    // The set drops duplicates, so 200 entries mean that no two of these folders share an address.
    EXPECT_EQ(addresses.size(), 200u);
}

TEST(ViewerTest, TheBridgeGoesAtTheStartOfTheHead) {
    // The bridge comes before anything else in the head. Tags are matched in either case; without
    // a head it follows the html tag, and without that it goes in front of the text.
    const std::string added = "<script src=\"/bridge.js\"></script><style>S</style>";
    EXPECT_EQ(WithBridge("<html><HEAD><title>t</title></HEAD></html>", "S"),
              "<html><HEAD>" + added + "<title>t</title></HEAD></html>");
    EXPECT_EQ(WithBridge("<html lang=\"en\"><body>x</body></html>", "S"),
              "<html lang=\"en\">" + added + "<body>x</body></html>");
    EXPECT_EQ(WithBridge("plain", "S"), added + "plain");
    // "<header>" is not the head.
    EXPECT_EQ(WithBridge("<html><header>h</header></html>", "S"),
              "<html>" + added + "<header>h</header></html>");
}

TEST(ViewerTest, LoadingADocumentPushesItsVersion) {
    TPushChannel push;
    // Attach makes the tab the holder of the window and Open gives its stream. The first message
    // on a stream is the whole state, which has to be read off before the document message can be
    // seen.
    auto tab = push.Attach();
    auto stream = push.Open(tab);
    ASSERT_TRUE(stream->Next(std::chrono::milliseconds(10)));  // the state
    TViewer viewer(push);
    viewer.SetDefFontSize(14);
    viewer.LoadFromString("<html><head><title>A page</title></head></html>");
    auto message = json::parse(*stream->Next(std::chrono::milliseconds(10)));
    EXPECT_EQ(message["type"], "document");
    EXPECT_EQ(message["version"], 1);
    EXPECT_EQ(viewer.DocumentTitle(), "A page");
    EXPECT_NE(viewer.Served().find("font-size:14pt"), std::string::npos);
    // The style and the bridge are added only to what is served; the source stays the page as it
    // was given.
    EXPECT_EQ(viewer.DocumentSource().find("bridge"), std::string::npos);
    // A font name from the settings cannot end the style element.
    viewer.SetDefFontName("Arial</style><script>x()</script>");
    viewer.LoadFromString("<html></html>");
    EXPECT_EQ(viewer.Served().find("<script>x()"), std::string::npos);
}

TEST(ViewerTest, ReloadShowsThePageAgainInTheNewLook) {
    TPushChannel push;
    auto stream = push.Open(push.Attach());
    ASSERT_TRUE(stream->Next(std::chrono::milliseconds(10)));  // the state
    TViewer viewer(push);
    viewer.Reload();  // nothing shown yet: nothing to show again
    EXPECT_FALSE(stream->Next(std::chrono::milliseconds(10)));
    viewer.SetDefFontSize(10);
    viewer.LoadTextAsPlain("a < b");
    // Takes the message of the first load, so that the next one read is that of the reload.
    ASSERT_TRUE(stream->Next(std::chrono::milliseconds(10)));
    viewer.SetDefFontSize(12);
    viewer.Reload();
    auto message = json::parse(*stream->Next(std::chrono::milliseconds(10)));
    EXPECT_EQ(message["type"], "document");
    EXPECT_EQ(message["version"], 2);
    const std::string served = viewer.Served();
    EXPECT_NE(served.find("font-size:12pt"), std::string::npos) << served;
    // The old size must be gone: the new look replaces the earlier one and is not added after it.
    EXPECT_EQ(served.find("font-size:10pt"), std::string::npos) << served;
    // The plain text stays text: escaped once, in its pre element.
    EXPECT_NE(served.find("<pre>a &lt; b</pre>"), std::string::npos) << served;
    // The source is kept unescaped. Were the escaped text kept and escaped again on reload, the
    // page would show "&lt;" in place of "<".
    EXPECT_EQ(viewer.DocumentSource(), "a < b");
}

TEST(ViewerTest, ThePageToPrintIsKeptApartWithItsPrintStyle) {
    TPushChannel push;
    TViewer viewer(push);
    viewer.SetDefFontSize(9);
    const std::string page = "<html><head><title>To print</title></head><body>x</body></html>";
    // The answer is the version under which the viewer shows the page, which ties a print to its
    // page.
    const int printed = viewer.LoadForPrint(page, "@page{size:landscape}");
    // The viewer shows it too, as any page.
    EXPECT_EQ(printed, viewer.Version());
    EXPECT_EQ(viewer.DocumentSource(), page);
    // The page to print: the viewer's look, then the print style, and no bridge.
    const std::string served = viewer.ServedForPrint();
    EXPECT_EQ(served.find("bridge.js"), std::string::npos) << served;
    const std::size_t look = served.find("font-size:9pt");
    const std::size_t print = served.find("@page{size:landscape}");
    ASSERT_NE(look, std::string::npos) << served;
    ASSERT_NE(print, std::string::npos) << served;
    // Of CSS rules with equal weight the later one wins, so the print style must follow the look
    // to be able to override it.
    EXPECT_LT(look, print);
    EXPECT_NE(served.find("<body>x</body>"), std::string::npos);
    // The next page is shown but the page to print stays until the next print.
    viewer.LoadFromString("<html><body>next</body></html>");
    EXPECT_EQ(viewer.ServedForPrint(), served);
    EXPECT_EQ(viewer.Served().find("@page"), std::string::npos);
}

TEST(ViewerTest, TheChosenFontOutranksThePagesOwnTextRules) {
    TPushChannel push;
    TViewer viewer(push);
    // Generic families such as serif are CSS keywords and must stand unquoted, or they would be
    // taken for the name of a font. A real font name is quoted and gets sans-serif to fall back
    // on.
    const struct {
        std::string font, family;
    } cases[] = {
        {"Trebuchet MS", "font-family:'Trebuchet MS',sans-serif;"},
        {"serif", "font-family:serif;"},
        {"sans-serif", "font-family:sans-serif;"},
    };
    for (const auto& c : cases) {
        viewer.SetDefFontName(c.font);
        viewer.SetDefFontSize(13);
        // A selector such as "html body" is more specific than a plain "body", so this rule wins
        // over a page's own plain one wherever that stands.
        EXPECT_NE(viewer.DefaultStyle().find("html body,html td,html th,html p{" + c.family +
                                             "font-size:13pt}"),
                  std::string::npos)
            << viewer.DefaultStyle();
    }
}

TEST(PushChannelTest, ASecondTabTakesTheWindowOver) {
    TPushChannel push;
    auto first = push.Attach();
    auto stream = push.Open(first);
    stream->Next(std::chrono::milliseconds(10));
    // Attaching again moves the window to the new tab at once, before that tab has opened a
    // stream.
    auto second = push.Attach();
    EXPECT_FALSE(push.IsHolder(first));
    EXPECT_TRUE(push.IsHolder(second));
    // The old stream gets one last message to tell its tab, and then ends.
    EXPECT_EQ(json::parse(*stream->Next(std::chrono::milliseconds(10)))["type"], "takenover");
    EXPECT_FALSE(stream->Next(std::chrono::milliseconds(10)));
    EXPECT_TRUE(stream->Ended());
    // A tab that no longer holds the window cannot open a stream again.
    EXPECT_EQ(push.Open(first), nullptr);
}

TEST(PushChannelTest, ANewStreamStartsFromTheWholeState) {
    TPushChannel push;
    // These go out before any stream is open. They are not lost, but gathered into the state that
    // the first stream starts with.
    push.Push({{"type", "panel"}, {"index", 2}, {"text", "3 seconds"}});
    push.Push({{"type", "modal"}, {"id", 4}, {"kind", "question"}});
    push.Push({{"type", "ready"}});
    auto stream = push.Open(push.Attach());
    auto state = json::parse(*stream->Next(std::chrono::milliseconds(10)));
    EXPECT_EQ(state["phase"], "running");
    EXPECT_EQ(state["panels"][2], "3 seconds");
    EXPECT_EQ(state["modal"]["id"], 4);
    // The id is that of the open question, and closing it leaves null in the state.
    push.Push({{"type", "modalclose"}, {"id", 4}});
    EXPECT_TRUE(push.State()["modal"].is_null());
    // Where the navigation stands, for a tab that reloads.
    push.Push({{"type", "history"}, {"position", 2}, {"forward", 1}, {"serial", 9}});
    // The state keeps the fields of the message without its type.
    EXPECT_EQ(push.State()["history"], json({{"position", 2}, {"forward", 1}, {"serial", 9}}));
}

// Status messages set several times within an event go out as they stand at its end, once; one
// that ends as it was last sent does not go out again; unflushed, they go out on their own.
TEST(PushChannelTest, StatusMessagesGoOutAsTheyStandWhenFlushedOrSoonAfter) {
    TPushChannel push;
    auto stream = push.Open(push.Attach());
    stream->Next(std::chrono::milliseconds(10));  // the state
    auto panel = [](const std::string& text) {
        return json{{"type", "panel"}, {"index", 3}, {"text", text}};
    };
    // Four calls under two keys: each key keeps only its newest message, so "Searching
    // database..." and "Show document 12Kb" are not sent.
    push.PushStatus("panel3", panel("Searching database..."));
    push.PushStatus("busy", {{"type", "busy"}, {"on", true}});
    push.PushStatus("panel3", panel("Show document 12Kb"));
    push.PushStatus("panel3", panel("Done"));
    push.FlushStatus();
    std::vector<json> sent;
    // Reads until 10 ms pass without a message, so that one message too many would be noticed.
    while (auto message = stream->Next(std::chrono::milliseconds(10)))
        sent.push_back(json::parse(*message));
    ASSERT_EQ(sent.size(), 2u);
    // The busy message comes before the panel, whose final text was set after it.
    EXPECT_EQ(sent[0]["type"], "busy");
    EXPECT_EQ(sent[1]["text"], "Done");
    EXPECT_EQ(push.State()["panels"][3], "Done");

    push.PushStatus("panel3", panel("Searching database..."));
    // "Done" is what was last sent for this key, so the change there and back leaves nothing to
    // send.
    push.PushStatus("panel3", panel("Done"));
    push.FlushStatus();
    EXPECT_FALSE(stream->Next(std::chrono::milliseconds(10)));

    // Not flushed this time: the channel sends it by itself after StatusDelay. Waiting up to
    // twenty times as long leaves room for a slow machine.
    push.PushStatus("panel3", panel("Counting..."));
    auto later = stream->Next(TPushChannel::StatusDelay * 20);
    ASSERT_TRUE(later);
    EXPECT_EQ(json::parse(*later)["text"], "Counting...");
}

TEST(PushChannelTest, TimeWithoutListenerCountsOnlyWhenNoStreamIsOpen) {
    TPushChannel push;
    auto stream = push.Open(push.Attach());
    EXPECT_EQ(push.TimeWithoutListener(), TPushChannel::Clock::duration::zero());
    push.Release(stream);
    // A short pause, so that the clock has surely moved on since the release.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(push.TimeWithoutListener(), TPushChannel::Clock::duration::zero());
}

TEST(EventQueueTest, AClosedQueueAnswersEveryEventWith503) {
    TEventQueue queue;
    // Nobody takes this event from the queue. Close has to answer it, or the get below would block
    // for good.
    auto waiting = queue.Post(std::make_shared<TEvent>());
    queue.Close();
    EXPECT_EQ(waiting.get().status, 503);
    // An event posted after Close is answered as well, not left waiting.
    EXPECT_EQ(queue.Post(std::make_shared<TEvent>()).get().status, 503);
    EXPECT_EQ(queue.Wait(std::chrono::milliseconds(1)), nullptr);
}

TEST(ServedFolderTest, OnlyRegularFilesInsideTheFolderAreFound) {
    // The random ending keeps runs that share the temporary folder apart.
    fs::path root = fs::temp_directory_path() / ("served-" + RandomToken(4));
    fs::create_directories(root / "toolbar");
    std::ofstream(root / "logo.png") << "png";
    std::ofstream(root / "toolbar" / "back.png") << "png";
    std::ofstream(root.parent_path() / "outside.txt") << "secret";
    // The link lies inside the folder but leads out of it, so it must not be found, though its
    // name looks harmless.
    fs::create_symlink(root.parent_path() / "outside.txt", root / "link.txt");
    TServedFolder folder(root);
    EXPECT_TRUE(folder.Find("logo.png"));
    EXPECT_TRUE(folder.Find("toolbar/back.png"));
    // A folder, an empty name and an absolute path are refused too. The last name would end at a
    // file that exists inside, but a way through ".." is not accepted.
    for (const char* name :
         {"../outside.txt", "link.txt", "toolbar", "", "/etc/passwd", "toolbar/../logo.png"})
        EXPECT_FALSE(folder.Find(name)) << name;
    std::ofstream(root / "new.png") << "png";  // files added later are found
    EXPECT_TRUE(folder.Find("new.png"));
    // This removes the link but not the file it points to, which is why outside.txt is removed
    // separately.
    fs::remove_all(root);
    fs::remove(root.parent_path() / "outside.txt");
}

TEST(DownloadsTest, AttachmentNamesAreQuotedSafely) {
    EXPECT_EQ(AttachmentHeader("Test bench.html"),
              "attachment; filename=\"Test bench.html\"; filename*=UTF-8''Test%20bench.html");
    // In the quoted name the quote and both line-break characters become "_", since they would end
    // the name or the header line. The second form carries the exact name, percent-encoded.
    EXPECT_EQ(AttachmentHeader("a\"b\r\nc.html"),
              "attachment; filename=\"a_b__c.html\"; filename*=UTF-8''a%22b%0D%0Ac.html");
    TDownloads downloads;
    std::string address = downloads.Offer("x.csv", "1,2", "text/csv");
    // The address offered holds the key after its "=", and Find takes that key alone.
    auto file = downloads.Find(address.substr(address.find('=') + 1));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->content, "1,2");
    EXPECT_FALSE(downloads.Find("nothing"));
}

}  // namespace
}  // namespace playdex::testing
