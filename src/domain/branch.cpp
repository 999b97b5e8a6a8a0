/*
 * Checks the form of branch codes, builds the condition that selects a branch's rows, and ties the
 * fields of a branch record to their columns.
 */
#include "domain/branch.h"

#include "db/statement.h"

namespace playdex {

bool IsBranchCode(std::string_view text) {
    if (text.empty() || text.size() > 4) return false;
    for (const char c : text)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// In SQL "Branch = ?" does not match NULL, hence the coalesce. The brackets keep the "or" together
// if the condition is joined to others with "and".
TBranchCondition BranchCondition(std::string_view code) {
    if (code == BaseBranch)
        return {"(Branch = ? or coalesce(Branch, '') = '')", {std::string(BaseBranch)}};
    return {"(Branch = ?)", {std::string(code)}};
}

TBranch::TBranch() {
    TableName = Columns().Table();
}

// Delegates first so that TableName is set before Open. The result of Open is dropped, so an
// unknown code raises no error by itself.
TBranch::TBranch(const std::string& code) : TBranch() {
    Open(code);
}

const TColumnList& TBranch::Columns() const {
    static const TColumnList columns = TColumnsOf<TBranch>("Branch")
                                           .Text("Code", &TBranch::Code)
                                           .Text("Name", &TBranch::Name)
                                           .Text("Address", &TBranch::Address)
                                           .Text("Phone1", &TBranch::Phone1)
                                           .Text("ContactName", &TBranch::ContactName);
    return columns;
}

bool TBranch::Open(const std::string& code) {
    return OpenWhere("Code = ?", {code});
}

}  // namespace playdex
