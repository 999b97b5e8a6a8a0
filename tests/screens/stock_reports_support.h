#pragma once
// A small stock for the toy lists and stock reports: the categories AB, ABC and PZ, the branches
// Base and NTH, and toys in use and written off in each.
#include <regex>
#include <string>
#include <vector>

#include "db/database.h"
#include "domain/branches.h"
#include "domain/library_state.h"
#include "screens/toy_screens_support.h"

namespace playdex::testing {

class StockReportsTest : public ToyScreensTest {
  protected:
    void SetUp() override {
        ToyScreensTest::SetUp();
        savedBranches_ = LibraryState().branches;
        AddCategory("ABC", "Alphabet");
        LoadCategories();
        ExecSQL("INSERT INTO Branch (Oid, Code, Name) VALUES (?, ?, ?)", {900, "NTH", "North"});
        LoadBranches();
        AddToy("AB1", "Abacus <big>");
        AddToy("AB2", "Bead frame", 0, "NTH");
        AddToy("AB10", "Old board", 0, "Base", EncodeDate(2020, 5, 1));
        AddToy("ABC1", "Alphabet blocks");
        AddToy("PZ1", "Jigsaw", 0, "NTH", EncodeDate(2021, 1, 2));
        AddToy("PZ2", "Puzzle box");
        // A toy kept without a branch belongs to Base.
        ExecSQL("UPDATE Toys SET Branch = NULL WHERE UserToyNum = 'PZ2/1'");
    }
    void TearDown() override {
        LibraryState().branches = savedBranches_;
        ToyScreensTest::TearDown();
    }

    // The toy numbers a page links to, in page order.
    static std::vector<std::string> LinkedNumbers(const std::string& page) {
        static const std::regex link("href=\"toy://([^\"]*)\"");
        std::vector<std::string> numbers;
        for (std::sregex_iterator m(page.begin(), page.end(), link), end; m != end; ++m)
            numbers.push_back((*m)[1]);
        return numbers;
    }
    // The engine's plan for a list's statement, one step a line.
    static std::string QueryPlan(const std::string& sql, const std::vector<TSqlValue>& values) {
        TQueryPtr plan = QueryLibrary().getQueryWithParameters("EXPLAIN QUERY PLAN " + sql, values);
        plan->Open();
        std::string steps;
        for (plan->First(); !plan->Eof(); plan->Next())
            steps += plan->FieldByName("detail").AsString() + "\n";
        return steps;
    }

  private:
    std::vector<std::string> savedBranches_;
};

}  // namespace playdex::testing
