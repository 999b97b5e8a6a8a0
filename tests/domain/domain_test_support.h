#pragma once
// A fresh database with every table and quick ways to put members and toys in it; settings and a
// status notifier put into Program() for the life of one test, and given back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/program.h"
#include "base/settings.h"
#include "base/status.h"
#include "db/database.h"
#include "db/db_test_support.h"
#include "domain/library_state.h"
#include "domain/member.h"

namespace playdex::testing {

class DomainDatabaseTest : public SchemaDatabaseTest {
  protected:
    void TearDown() override {
        LibraryState().branches.clear();
        SchemaDatabaseTest::TearDown();
    }

    // A member saved through the member class.
    TMember AddMember(int number, const std::string& branch, const std::string& lastName = "Smith",
                      TDateTime left = {}) {
        TMember member;
        member.Number.SetNumber(number);
        member.Branch = branch;
        member.LastName = lastName;
        member.DateLeft = left;
        EXPECT_TRUE(member.New());
        return member;
    }

    // A toy written straight into the table, so that odd data (a missing branch or price) can
    // be made too. `branch` and `price` may be TSqlValue::Null().
    void AddToy(const std::string& toyNum, const TSqlValue& branch, const TSqlValue& price,
                bool writtenOff = false) {
        ExecSQL(
            "insert into Toys (Oid, ToyNum, Branch, Price, PriceCur, WrittenOff) "
            "values (?, ?, ?, ?, 'GBP', ?)",
            {++FNextOid, toyNum, branch, price, TSqlValue::Boolean(writtenOff)});
    }

    std::int64_t Count(const std::string& sql, const std::vector<TSqlValue>& values = {}) {
        return QueryLibrary().getIntegerWithParameters(sql, values);
    }

  private:
    std::int64_t FNextOid = 1000;
};

// The user's settings as a test wants them; the program's own come back afterwards.
class TUserSettings {
  public:
    TUserSettings(const std::string& currency = "GBP", int fineType = 0,
                  std::int64_t fineAmount = 0)
        : FSaved(std::move(Program().userConfig)), FSavedRule(LibraryState().fineRule) {
        Program().userConfig = std::make_unique<TUserConfig>();
        Program().userConfig->DefaultCurrency = currency;
        Program().userConfig->FineType = fineType;
        Program().userConfig->FineAmount = fineAmount;
    }
    ~TUserSettings() {
        Program().userConfig = std::move(FSaved);
        LibraryState().fineRule = FSavedRule;
    }
    TUserSettings(const TUserSettings&) = delete;
    TUserSettings& operator=(const TUserSettings&) = delete;

    TUserConfig& operator*() { return *Program().userConfig; }
    TUserConfig* operator->() { return Program().userConfig.get(); }

  private:
    std::unique_ptr<TUserConfig> FSaved;
    std::shared_ptr<TFine> FSavedRule;
};

// A window for the domain rules while it lives: WindowApp() points at it and records the
// status, progress, questions (answered with `answer`) and message boxes; the program's own
// comes back afterwards.
class TRecordingApp {
  public:
    TRecordingApp() : FSaved(WindowApp()) {
        app.OnStatusChange = [this](const std::string& text) { statuses.push_back(text); };
        app.OnPercentageChange = [this](int percent) { percents.push_back(percent); };
        app.OnAskUser = [this](const std::string& text) {
            questions.push_back(text);
            return answer;
        };
        app.OnShowMessage = [this](TMessageKind kind, const std::string& text) {
            messages.emplace_back(kind, text);
        };
        WindowApp() = &app;
    }
    ~TRecordingApp() { WindowApp() = FSaved; }
    TRecordingApp(const TRecordingApp&) = delete;
    TRecordingApp& operator=(const TRecordingApp&) = delete;

    TApp app;
    std::vector<std::string> statuses;
    std::vector<int> percents;
    bool answer = true;
    std::vector<std::string> questions;
    std::vector<std::pair<TMessageKind, std::string>> messages;

  private:
    TApp* FSaved;
};

}  // namespace playdex::testing
