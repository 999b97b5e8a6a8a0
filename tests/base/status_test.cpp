// The status notifier: the counted busy cursor and the progress estimate.
#include <gtest/gtest.h>

#include "base/status.h"

#include "base/logging.h"
#include "support/log_capture.h"

namespace playdex::testing {
namespace {

// Each test gets a new TApp with its clock and events replaced: time stands still until Advance
// moves it, and every event is appended to a vector, so a test can check the values, order and
// number of events.
class StatusTest : public ::testing::Test {
  protected:
    StatusTest() {
        app.Now = [this] { return now; };
        app.OnTimeRemaining = [this](int seconds, const std::string& text) {
            remaining.emplace_back(seconds, text);
        };
        app.OnPercentageChange = [this](int percent) { percents.push_back(percent); };
        app.OnBusyChange = [this](bool busy) { busyChanges.push_back(busy); };
    }
    void Advance(int seconds) { now += std::chrono::seconds(seconds); }

    TApp app;
    TApp::Clock::time_point now = TApp::Clock::time_point(std::chrono::hours(1));
    std::vector<std::pair<int, std::string>> remaining;
    std::vector<int> percents;
    std::vector<bool> busyChanges;
};

TEST_F(StatusTest, TheBusyCursorIsCounted) {
    app.MouseWait();
    app.MouseWait();
    app.MouseNormal();
    EXPECT_TRUE(app.IsBusy());
    app.MouseNormal();
    EXPECT_FALSE(app.IsBusy());
    app.MouseNormal();  // never below zero
    app.MouseWait();
    // Six calls give three events: the second MouseWait and the first MouseNormal change only the
    // count, and the surplus MouseNormal is ignored, so the next MouseWait makes the cursor busy
    // at once.
    EXPECT_EQ(busyChanges, (std::vector<bool>{true, false, true}));
}

TEST_F(StatusTest, TheNotificationIntervalIgnoresValuesOutOfRange) {
    app.SetNotificationInterval(150);
    // A new TApp starts with 5; 150 is dropped, not cut down to a limit.
    EXPECT_EQ(app.NotificationInterval(), 5);
    app.SetNotificationInterval(-1);
    EXPECT_EQ(app.NotificationInterval(), 5);
    app.SetNotificationInterval(99);
    EXPECT_EQ(app.NotificationInterval(), 99);
}

TEST_F(StatusTest, HalfWayAfterTenSecondsLeavesElevenSeconds) {
    app.StartProgress(0, 100);
    Advance(10);
    app.StepProgress(50);
    EXPECT_EQ(app.PercentComplete(), 50);
    // back() on an empty vector is undefined, so the test stops here if no event came.
    ASSERT_FALSE(remaining.empty());
    // Ten seconds for half the work would leave ten by plain proportion; the estimate expected is
    // one second more.
    EXPECT_EQ(remaining.back(), std::make_pair(11, std::string("11 seconds")));
}

TEST_F(StatusTest, OnePercentOrLessCountsDown) {
    app.StartProgress(0, 100);
    Advance(6);
    app.StepProgress(1);
    EXPECT_EQ(remaining.back().second, "countdown");
}

TEST_F(StatusTest, NoTotalGivesNoFraction) {
    app.StartProgress(0, 0);
    Advance(6);
    // Five of a total of zero: the percentage stays 0, and the text is the one for a barely
    // started job.
    app.StepProgress(5);
    EXPECT_EQ(app.PercentComplete(), 0);
    EXPECT_EQ(remaining.back().second, "countdown");
}

TEST_F(StatusTest, TheEndAlwaysNotifiesWithAnEmptyText) {
    app.StartProgress(0, 10);
    // The clock has not moved since the start, and the event must come all the same.
    app.StepProgress(10);
    EXPECT_EQ(remaining.back().second, "");
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(StatusTest, StartProgressWithALaterPositionSteps) {
    app.StartProgress(0, 100);
    app.StartProgress(30, 100);
    EXPECT_EQ(app.PercentComplete(), 30);
    app.StartProgress(0, 100);  // back to the start: reset without a percentage event
    EXPECT_EQ(app.PercentComplete(), 0);
    EXPECT_EQ(percents, (std::vector<int>{30}));
}

TEST_F(StatusTest, QuestionsAndMessagesGoToTheWindowOrElseTheLog) {
    {
        TLogCapture log;
        // With no handler set, the answer is no.
        EXPECT_FALSE(app.AskUser("Go on?"));
        app.ShowMessage(TMessageKind::Warning, "Careful now");
        EXPECT_TRUE(log.Has(LevelWarn, "Careful now"));
    }
    std::vector<std::pair<TMessageKind, std::string>> shown;
    // Answers yes to this exact text only, so a true result also proves that the question was
    // passed on unchanged.
    app.OnAskUser = [](const std::string& text) { return text == "Go on?"; };
    app.OnShowMessage = [&](TMessageKind kind, const std::string& text) {
        shown.emplace_back(kind, text);
    };
    EXPECT_TRUE(app.AskUser("Go on?"));
    TLogCapture log;
    app.ShowMessage(TMessageKind::Information, "Saved.");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, TMessageKind::Information);
    EXPECT_EQ(shown[0].second, "Saved.");
    EXPECT_FALSE(log.Contains("Saved."));
}

TEST(TimeRemainingTextTest, Wording) {
    // Minutes are not turned into hours: 3725 is 62 * 60 + 5. From 60 up the seconds are shown
    // even when they are 0, "min" is singular below 120, and zero gives an empty text.
    const std::pair<long, const char*> cases[] = {{0, ""},
                                                  {1, "1 second"},
                                                  {2, "2 seconds"},
                                                  {59, "59 seconds"},
                                                  {60, "1 min 0 seconds"},
                                                  {119, "1 min 59 seconds"},
                                                  {120, "2 mins 0 seconds"},
                                                  {3725, "62 mins 5 seconds"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TimeRemainingText(seconds), text) << seconds;
}

}  // namespace
}  // namespace playdex::testing
