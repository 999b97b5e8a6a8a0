#pragma once
// The members a person looks up by number, by text within the name or within the address, for the
// shortlist of "Find a member": in member-number order and cut at MemberShortlistRows.
#include <string>
#include <vector>

namespace playdex {

constexpr int MemberShortlistRows = 500;

// Every criterion given must hold; none given finds every member.
struct TMemberCriteria {
    // The member number; 0 or less for any.
    int number = 0;
    // Text within the first name, a blank and the last name, or within the organisation, in any
    // case.
    std::string name;
    // Text within the address, in any case.
    std::string address;
};

struct TMemberShortlistRow {
    int number = 0;
    // A member listed by organisation shows the first and last name and the organisation;
    // any other the name, and no organisation.
    std::string name;
    std::string organisation;
    std::string branch;
};

struct TMemberShortlist {
    std::vector<TMemberShortlistRow> rows;
    // More members matched than the list holds.
    bool cut = false;
};

TMemberShortlist FindMemberShortlist(const TMemberCriteria& criteria);

}  // namespace playdex
