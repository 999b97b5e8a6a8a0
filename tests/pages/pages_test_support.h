#pragma once
// A database with every table, the program's page framework, and quick ways to put toys,
// members and loans in it and show a page as the welcome screen shows it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "base/logging.h"
#include "base/program.h"
#include "db/database.h"
#include "db/db_test_support.h"
#include "framework/page_framework.h"
#include "pages/action_table.h"
#include "support/text_checks.h"
#include "ui/framework_adapter_ui.h"

namespace playdex::testing {

class PagesTest : public SchemaDatabaseTest {
  protected:
    void SetUp() override {
        SchemaDatabaseTest::SetUp();
        SetUpLogging(false, folder.Path());
        PageFramework() = StartPageFramework();
    }
    void TearDown() override {
        PageFramework().reset();
        SchemaDatabaseTest::TearDown();
    }

    // The page of the address as a screen shows it (the error page when it fails).
    std::string Show(const std::string& url) {
        TFrameworkAdapterUI screen;
        screen.InitFor(102, url);
        screen.GenerateDocument();
        return screen.DocumentText();
    }

    // Dates are ISO texts, as stored ("2012-02-29" or "2012-02-29 18:30:00").
    void AddToy(const std::string& stored, const std::string& user, const std::string& name,
                const std::string& acquired = "2001-01-01", bool writtenOff = false) {
        ExecSQL(
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, DateAcquired, WrittenOff, Branch) "
            "values (?, ?, ?, ?, ?, ?, 'Base')",
            {++FNextOid, stored, user, name, acquired, TSqlValue::Boolean(writtenOff)});
    }
    void AddMember(int number, const std::string& name, const std::string& joined = "2001-01-01",
                   const std::string& branch = "Base", const std::string& left = "1899-12-30") {
        ExecSQL(
            "insert into Members (Oid, MemNum, Name, LastName, Joined, Branch, DateLeft) "
            "values (?, ?, ?, ?, ?, ?, ?)",
            {++FNextOid, number, name, name, joined, branch, left});
    }
    void AddLoan(const std::string& stored, int member, const std::string& borrowed,
                 const std::string& dueBack) {
        ExecSQL(
            "insert into ToyLoan (Oid, ToyNum, MemNum, Borrowed, DueBack) values (?, ?, ?, ?, ?)",
            {++FNextOid, stored, member, borrowed, dueBack});
    }
    void AddHistory(const std::string& stored, int member, const std::string& borrowed,
                    const std::string& returned) {
        ExecSQL(
            "insert into History (Oid, ToyNum, MemNum, Borrowed, Returned) "
            "values (?, ?, ?, ?, ?)",
            {++FNextOid, stored, member, borrowed, returned});
    }

  private:
    std::int64_t FNextOid = 5000;
};

}  // namespace playdex::testing
