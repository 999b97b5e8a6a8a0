#pragma once
// A library with members, children, toys and loans, and the member page's form as the browser
// posts it, for the tests of the member page.
#include <map>
#include <string>

#include "domain/branches.h"
#include "domain/library_state.h"
#include "screens/member_page_ui.h"
#include "screens/toy_screens_support.h"

namespace playdex::testing {

class MemberPageTest : public ToyScreensTest {
  protected:
    void TearDown() override {
        LibraryState().branches.clear();
        ToyScreensTest::TearDown();
    }

    TMember NewMember(int number, const std::string& first, const std::string& last,
                      const std::string& branch = "Base") {
        TMember member;
        member.Number.SetNumber(number);
        member.FirstName = first;
        member.LastName = last;
        member.Branch = branch;
        member.Joined = EncodeDate(2020, 1, 6);
        EXPECT_TRUE(member.New());
        return member;
    }
    void AddChild(int oid, int member, const std::string& name, const std::string& sex) {
        ExecSQL("INSERT INTO Children (Oid, MemNum, Name, Sex, DateOfBirth) VALUES (?,?,?,?,?)",
                {oid, member, name, sex, TSqlValue::Date(EncodeDate(2019, 4, 2))});
    }
    void AddBranch(const std::string& code) {
        ExecSQL("INSERT INTO Branch (Oid, Code, Name) VALUES (?,?,?)",
                {7000 + static_cast<int>(code.size()) * 100 + code[0], code, code + " branch"});
        LoadBranches();
    }
    // The member as stored now; Exists is false when there is none.
    static TMember StoredMember(int number) {
        TMember member;
        member.OpenByNumber(number);
        return member;
    }
    TViewMemberUI& MemberScreen() { return dynamic_cast<TViewMemberUI&>(Screen()); }

    // Every field of the edit form, as the browser posts it, with some replaced.
    static TFormFields MemberForm(const std::map<std::string, std::string>& changed = {}) {
        std::map<std::string, std::string> values = {
            {"Title", "Mrs"},        {"FirstName", "Ann"},     {"LastName", "Smith"},
            {"JobTitle", "Nurse"},   {"Organisation", ""},     {"Address", "1 High St\r\nTown"},
            {"Phone1", "0123"},      {"Phone2", "0456"},       {"Notes", "Likes puzzles"},
            {"Joined", "01/02/2024"}, {"DateLeft", ""}};
        for (const auto& [name, value] : changed) values[name] = value;
        TFormFields fields;
        for (const auto& [name, value] : values)
            if (value != "<absent>") fields.Add(name, value);
        return fields;
    }
};

}  // namespace playdex::testing
