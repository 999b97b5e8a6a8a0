#pragma once
// The modal dialogs that look a toy or a member up by its number or part of its name or
// address, for every screen that asks for a toy number or a member number: "Find a toy" (one
// toy, or many for the screens that take several) and "Find a member".
#include <string>
#include <vector>

#include "domain/member_number.h"
#include "domain/toy_number.h"

namespace playdex {

class TScreenHost;

// Shows "Find a toy" starting from `number`; true when the person chose a toy, whose number is
// then in `number`. Cancel empties `number` and gives false.
bool FindToy(TScreenHost& host, TToyNumber& number);
// The multi-select form: the toy numbers (as shown, "AB12/1") of every toy chosen; none when
// cancelled.
std::vector<std::string> FindToys(TScreenHost& host);
// Shows "Find a member" starting from `number`; true when the person chose a member, whose
// number is then in `number`. Cancel sets `number` to 0 and gives false.
bool FindMember(TScreenHost& host, TMemNumber& number);

}  // namespace playdex
