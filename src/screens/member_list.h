#pragma once
// The members as a list: TListMember gives one row per member (number, name, organisation,
// branch) between a lower and an upper member number, of one branch or of all; TListMemberRecords
// draws each of those members as a record card.
#include <map>
#include <string>

#include "ui/list_generator.h"

namespace playdex {

class TListMember : public TListGenerator {
  public:
    static constexpr int LowestNumber = 1;
    static constexpr int HighestNumber = 32767;

    TListMember();

    // The members numbered lower to upper (both included), of the branch or, for "ALL*" or "",
    // of every branch. Sets the title and the statement.
    void SetRange(int lower, int upper, const std::string& branch);
    int Lower() const { return FLower; }
    int Upper() const { return FUpper; }
    const std::string& Branch() const { return FBranch; }

    void ColumnDef(int index, TColumnDef& def) override;
    void BeforeRows(const TStatement& data) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
    // An empty list says so under its table.

  protected:
    // The columns the list reads, for the statement.
    virtual std::string Fields() const;
    // The condition on the members the list shows, with "?" markers bound to `values`.
    std::string Condition(std::vector<TSqlValue>& values) const;

    bool FBranchesInUse = false;

  private:
    int FLower = LowestNumber;
    int FUpper = HighestNumber;
    std::string FBranch;
};

class TListMemberRecords : public TListMember {
  public:
    TListMemberRecords();

    void ColumnDef(int index, TColumnDef& def) override;
    // Reads the children of every member of the list in one statement.
    void BeforeRows(const TStatement& data) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;

  protected:
    std::string Fields() const override;

  private:
    // The cells of each member's children, by member number.
    std::map<int, std::vector<std::string>> FChildren;
};

}  // namespace playdex
