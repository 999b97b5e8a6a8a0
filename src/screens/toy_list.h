#pragma once
// The toy list: the toys of one category or of all, of one branch or of all, in use, written off
// or both, in number order; either one row per toy or, for printing, a record card per toy.
#include <string>

#include "ui/list_generator.h"

namespace playdex {

class TListToy : public TListGenerator {
  public:
    TListToy();

    // Which toys the list takes: both flags set takes every toy (the start: in use only).
    void SetStatus(bool active, bool writtenOff);
    bool Active() const { return FActive; }
    bool WrittenOff() const { return FWrittenOff; }
    // A record card per toy instead of one row each.
    void SetRecordCards(bool recordCards);
    bool RecordCards() const { return FRecordCards; }

    // The toys of `category` at `branch` (either may be "ALL*"; an empty branch is "ALL*"), with
    // the status and form set before: sets the title, the empty-list text and the statement. A
    // code of no category (an empty one too) lists only toys still numbered in it, never all.
    void ShowCategory(const std::string& category, const std::string& branch);
    const std::string& Category() const { return FCategory; }
    const std::string& Branch() const { return FBranch; }

    // "all Toys", "Active Toys" or "Written Off Toys".
    std::string StatusWords() const;

    void ColumnDef(int index, TColumnDef& def) override;
    void BeforeRows(const TStatement& data) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
    // An empty list says so under its table.

  private:
    void AddListRow(const TStatement& row, THTMLTable& table) const;
    // The toy's own five-column table, followed by a line break.
    std::string RecordCardHTML(const TStatement& row) const;

    bool FActive = true;
    bool FWrittenOff = false;
    bool FRecordCards = false;
    std::string FCategory;
    std::string FBranch;
    // Worked out once per run.
    bool FBranchesInUse = false;
    bool FPicturesShown = false;
};

}  // namespace playdex
