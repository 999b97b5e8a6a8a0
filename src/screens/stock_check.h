#pragma once
// The stock check: the toys of one category (and branch) that should be on the shelf, that is
// neither written off nor on loan, in number order.
#include <string>

#include "ui/list_generator.h"

namespace playdex {

class TStockCheckReport : public TListGenerator {
  public:
    TStockCheckReport();

    // The toys of `category` at `branch` ("ALL*" for every branch; an empty one is "ALL*"):
    // sets the title and the statement.
    void SetCategory(const std::string& category, const std::string& branch);
    const std::string& Category() const { return FCategory; }
    const std::string& Branch() const { return FBranch; }

    void ColumnDef(int index, TColumnDef& def) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
    // An empty list says so under its table.

  private:
    std::string FCategory;
    std::string FBranch;
};

}  // namespace playdex
