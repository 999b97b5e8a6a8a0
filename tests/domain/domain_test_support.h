#pragma once
// A fresh database with every table, and quick ways to put members and toys in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../db/db_test_support.h"
#include "app/program.h"
#include "db/database.h"
#include "domain/member.h"

namespace playdex::testing {

class DomainDatabaseTest : public SchemaDatabaseTest {
  protected:
    void TearDown() override {
        Program().branches.clear();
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

}  // namespace playdex::testing
