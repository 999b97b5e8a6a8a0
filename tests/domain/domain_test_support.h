#pragma once
// Settings and a status notifier put into Program() for the life of one test, and given back.
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/settings.h"
#include "app/status.h"

namespace playdex::testing {

// The user's settings as a test wants them; the program's own come back afterwards.
class TUserSettings {
  public:
    TUserSettings(const std::string& currency = "GBP", int fineType = 0,
                  std::int64_t fineAmount = 0)
        : FSaved(std::move(Program().userConfig)), FSavedRule(Program().fineRule) {
        Program().userConfig = std::make_unique<TUserConfig>();
        Program().userConfig->DefaultCurrency = currency;
        Program().userConfig->FineType = fineType;
        Program().userConfig->FineAmount = fineAmount;
    }
    ~TUserSettings() {
        Program().userConfig = std::move(FSaved);
        Program().fineRule = FSavedRule;
    }
    TUserSettings(const TUserSettings&) = delete;
    TUserSettings& operator=(const TUserSettings&) = delete;

    TUserConfig& operator*() { return *Program().userConfig; }
    TUserConfig* operator->() { return Program().userConfig.get(); }

  private:
    std::unique_ptr<TUserConfig> FSaved;
    std::shared_ptr<TFine> FSavedRule;
};

// A status notifier in Program().app that records what it is told.
class TRecordingApp {
  public:
    TRecordingApp() : FSaved(Program().app) {
        app.OnStatusChange = [this](const std::string& text) { statuses.push_back(text); };
        app.OnPercentageChange = [this](int percent) { percents.push_back(percent); };
        Program().app = &app;
    }
    ~TRecordingApp() { Program().app = FSaved; }
    TRecordingApp(const TRecordingApp&) = delete;
    TRecordingApp& operator=(const TRecordingApp&) = delete;

    TApp app;
    std::vector<std::string> statuses;
    std::vector<int> percents;

  private:
    TApp* FSaved;
};

}  // namespace playdex::testing
