#pragma once
// The lists of the search page: the toys and the members whose names hold the searched text,
// without regard to case in any script. Each row links to its record and the links are kept in
// RowLinks.
#include <string>

#include "ui/list_generator.h"

namespace playdex {

class TToySearchList : public TListGenerator {
  public:
    TToySearchList();
    bool UserFind(const std::string& text) override;
    void ColumnDef(int index, TColumnDef& def) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;

  private:
    std::string FSearchText;
};

class TMemberSearchList : public TListGenerator {
  public:
    TMemberSearchList();
    bool UserFind(const std::string& text) override;
    void ColumnDef(int index, TColumnDef& def) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;

  private:
    std::string FSearchText;
};

}  // namespace playdex
