#include "domain/branch.h"

#include "base/text.h"
#include "db/statement.h"

namespace playdex {

bool IsBranchCode(std::string_view text) {
    if (text.empty() || text.size() > 4) return false;
    for (const char c : text)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

TBranchCondition BranchCondition(std::string_view code) {
    if (code == BaseBranch)
        return {"(Branch = ? or coalesce(Branch, '') = '')", {std::string(BaseBranch)}};
    return {"(Branch = ?)", {std::string(code)}};
}

TBranch::TBranch() {
    TableName = "Branch";
}

TBranch::TBranch(const std::string& code) : TBranch() {
    Open(code);
}

void TBranch::GetFields(TFieldValues& fields) const {
    fields.push_back({"Code", Code});
    fields.push_back({"Name", Name});
    fields.push_back({"Address", Address});
    fields.push_back({"Phone1", Phone1});
    fields.push_back({"ContactName", ContactName});
}

bool TBranch::ReadFields(const TStatement& row) {
    Code = row.FieldByName("Code").AsString();
    Name = row.FieldByName("Name").AsString();
    Address = row.FieldByName("Address").AsString();
    Phone1 = row.FieldByName("Phone1").AsString();
    ContactName = row.FieldByName("ContactName").AsString();
    return true;
}

int TBranch::FieldWidth(std::string_view name) const {
    if (SameText(name, "Code")) return 4;
    if (SameText(name, "Name")) return 50;
    return TObjectPersistant::FieldWidth(name);
}

void TBranch::Close() {
    TObjectPersistant::Close();
    Code.clear();
    Name.clear();
    Address.clear();
    Phone1.clear();
    ContactName.clear();
}

bool TBranch::Open(const std::string& code) {
    return OpenWhere("Code = ?", {code});
}

}  // namespace playdex
