#pragma once
// The list of toy categories: each category's code (a link to the category), its name and the
// number of its toys in stock (a link to those toys).
#include <map>
#include <string>
#include <vector>

#include "ui/list_generator.h"

namespace playdex {

class TListCategory : public TListGenerator {
  public:
    struct TRow {
        std::string code;
        std::string name;
        // Toys of the category that are not written off.
        int toys = 0;
    };

    // "List of Toy categories", with the vocabulary's word for a toy.
    TListCategory();

    void ColumnDef(int index, TColumnDef& def) override;
    // Counts the toys in stock of every category, from one result set of toy numbers.
    void BeforeRows(const TStatement& data) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
    // With no categories, says so under the empty table.
    void AddListItem(const TStatement& row, TListControl& list) override;

    // Reads the categories and their counts without making a page.
    void Execute();
    // The rows of the last run.
    const std::vector<TRow>& Rows() const { return FRows; }
    // A whole page of the list under the page banner, read afresh.
    std::string Page();

  private:
    TRow ReadRow(const TStatement& row) const;

    std::map<std::string, int> FCounts;
    std::vector<TRow> FRows;
};

}  // namespace playdex
