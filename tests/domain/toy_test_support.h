#pragma once
// A fresh database with every table for the tests of toys and categories, and helpers that put
// rows into it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/program.h"
#include "base/status.h"
#include "db/db_test_support.h"
#include "domain/categories.h"
#include "domain/domain_test_support.h"
#include "domain/library_state.h"
#include "domain/toy.h"
#include "domain/toy_category.h"

namespace playdex::testing {

// Amounts in tests: 2.50 is Amount(250).
constexpr std::int64_t Amount(std::int64_t hundredths) {
    return hundredths * 100;
}

class ToyDatabaseTest : public SchemaDatabaseTest {
  protected:
    void SetUp() override {
        SchemaDatabaseTest::SetUp();
        savedCategories_ = LibraryState().categories;
        LibraryState().categories.clear();
    }
    void TearDown() override {
        LibraryState().categories = savedCategories_;
        SchemaDatabaseTest::TearDown();
    }

    // A toy saved under a typed number; returns it as saved.
    TToy AddToy(const std::string& typed, const std::string& name = "A toy",
                std::int64_t hireCharge = 0, const std::string& branch = "Base",
                TDateTime writtenOff = TDateTime()) {
        TToy toy;
        toy.Number.SetUserText(typed);
        EXPECT_TRUE(toy.Number.Valid()) << typed;
        toy.Name = name;
        toy.HireCharge = hireCharge;
        toy.HireChargeCur = "GBP";
        toy.Branch = branch;
        toy.SetDateWrittenOff(writtenOff);
        EXPECT_TRUE(toy.New());
        return toy;
    }

    void AddCategory(const std::string& code, const std::string& name) {
        TToyCategory category;
        category.Category = code;
        category.Name = name;
        EXPECT_TRUE(category.New());
    }

    // The hire charge of the toy with that typed number.
    std::int64_t HireChargeOf(const std::string& typed) {
        TToyNumber number;
        number.SetUserText(typed);
        TToy toy;
        EXPECT_TRUE(toy.Open(number)) << typed;
        return toy.HireCharge;
    }

    std::int64_t ToyRows() { return CountOf("SELECT count(*) FROM Toys"); }

  private:
    std::vector<std::string> savedCategories_;
};

}  // namespace playdex::testing
