#pragma once
// The children as HTML: the table of one member's children shown on member pages and letters,
// and the lists of children found by name or left without a member.
#include <string>
#include <vector>

#include "ui/list_generator.h"

namespace playdex {

// One row with one cell per child: the name linked to the child, the sex and date of birth, and
// the notes line by line; "" when the member has no children (or the number is not a member
// number).
std::string ChildrenOfMemberHTML(int memberNumber);
// That table's cell for one child, from a row with the columns Oid, Name, DateOfBirth, Notes and
// Sex.
std::string ChildCellHTML(const TStatement& child);
// That table made of the cells of one member's children; "" when there are none.
std::string ChildrenTableHTML(const std::vector<std::string>& cells);

// As first made, the children whose member number belongs to no member; UserFind turns it into
// the children whose name holds a text.
class TListChildren : public TListGenerator {
  public:
    TListChildren();

    // The children whose name holds the text, without regard to case; % and _ are taken
    // literally. Always true.
    bool UserFind(const std::string& name) override;

    void ColumnDef(int index, TColumnDef& def) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;

  private:
    // The text searched for; each occurrence is highlighted in the names.
    std::string FSearchText;
};

// The text escaped, with every occurrence of `found` (compared without regard to case) wrapped
// in a span of class "highlight".
std::string HighlightHTML(std::string_view text, std::string_view found);

}  // namespace playdex
