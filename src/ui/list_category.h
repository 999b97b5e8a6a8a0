#pragma once
// The list of toy categories: each category's code (a link to the category), its name and the
// number of its toys in stock (a link to those toys). It reads its rows and writes its table with
// the page builders, so that a generic list can drive it as well as a page of its own.
#include <string>
#include <vector>

#include "ui/html_builders.h"

namespace playdex {

class TListCategory {
  public:
    struct TRow {
        std::string code;
        std::string name;
        // Toys of the category that are not written off.
        int toys = 0;
    };

    // "List of Toy categories", with the vocabulary's word for a toy.
    std::string Title() const;
    // Shown instead of the table when there are no categories.
    std::string EmptyMessage() const;
    // The statement of the list's rows.
    static const char* SQL() { return "SELECT Category, Name FROM ToyCategory ORDER BY Category"; }

    // Reads the categories, and their counts of toys from one result set of toy numbers.
    void Execute();
    const std::vector<TRow>& Rows() const { return FRows; }

    // The headings and one row per category; every value escaped.
    void WriteTable(THTMLTable& table) const;
    // The title as a heading, then the table or the message for no categories.
    void WriteTo(THTMLGenerator& page) const;
    // A whole page of the list, read afresh.
    std::string Page();

  private:
    std::vector<TRow> FRows;
};

}  // namespace playdex
