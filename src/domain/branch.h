#pragma once
// A branch of the library, and the codes that stand for "no branch chosen" and "all branches".
#include <string>
#include <string_view>
#include <vector>

#include "db/object_persistant.h"

namespace playdex {

// The branch of every toy, member and visit that has none chosen. Rows whose branch is empty
// belong to it too.
inline constexpr std::string_view BaseBranch = "Base";
// In a branch choice: every branch.
inline constexpr std::string_view AllBranches = "ALL*";

// 1 to 4 characters, each a capital letter A to Z.
bool IsBranchCode(std::string_view text);

// The condition that picks the rows of a branch by the column Branch, with its values: for
// "Base" also the rows whose branch is empty (or missing altogether).
struct TBranchCondition {
    std::string sql;
    std::vector<TSqlValue> values;
};
TBranchCondition BranchCondition(std::string_view code);

class TBranch : public TObjectPersistant {
  public:
    TBranch();
    // Opens the branch of the code when there is one.
    explicit TBranch(const std::string& code);

    std::string Code;
    std::string Name;
    std::string Address;
    std::string Phone1;
    std::string ContactName;

    void GetFields(TFieldValues& fields) const override;
    bool ReadFields(const TStatement& row) override;
    int FieldWidth(std::string_view name) const override;
    void Close() override;
    // Opens by the branch code.
    bool Open(const std::string& code) override;
};

}  // namespace playdex
