#pragma once
// The list of branches: for each branch its toys not written off, their total and average
// price, and its current members; then the toys and members that belong to no branch (Base),
// and the totals.
#include <cstdint>
#include <map>
#include <string>

#include "ui/list_generator.h"

namespace playdex {

class TListBranches : public TListGenerator {
  public:
    TListBranches();

    void ColumnDef(int index, TColumnDef& def) override;
    void BeforeRows(const TStatement& data) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
    void AfterRows(THTMLTable& table) override;

  private:
    struct TToyFigures {
        std::int64_t count = 0;
        std::int64_t priced = 0;
        std::int64_t cost = 0;  // ten-thousandths
    };
    void AddFigures(THTMLTable& table, const TToyFigures* toys, const std::int64_t* members);

    // By branch code as stored; "" holds the toys and members with no branch.
    std::map<std::string, TToyFigures> FToys;
    std::map<std::string, std::int64_t> FMembers;
    std::int64_t FTotalToys = 0;
    std::int64_t FTotalCost = 0;
    std::int64_t FTotalMembers = 0;
};

}  // namespace playdex
