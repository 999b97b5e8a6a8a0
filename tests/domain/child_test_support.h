#pragma once
// Children saved through the child class, for the tests of children and their lists.
#include <gtest/gtest.h>

#include <string>

#include "domain/child.h"

namespace playdex::testing {

inline TChild AddChild(int memberNumber, const std::string& name, TDateTime born,
                       const std::string& sex = SexUnknown, const std::string& notes = "") {
    TChild child;
    child.MemNum = memberNumber;
    child.Name = name;
    child.DateOfBirth = born;
    child.Sex = sex;
    child.Notes = notes;
    EXPECT_TRUE(child.New());
    return child;
}

}  // namespace playdex::testing
