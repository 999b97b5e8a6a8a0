#pragma once
// A child of a member family, recorded so that the library knows the ages and sexes of the
// children it serves.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "db/object_persistant.h"
#include "db/query_pool.h"

namespace playdex {

// The sex words a child may have.
inline constexpr const char* SexMale = "Male";
inline constexpr const char* SexFemale = "Female";
inline constexpr const char* SexUnknown = "Unknown";

// "Male" for the stored letter "M", "Female" for "F", "Unknown" for anything else.
std::string SexWord(std::string_view storedLetter);
// The letter stored for a sex word (any case): "M", "F", or "U" for any other word.
std::string SexLetter(std::string_view word);

// Whole years from the date of birth to the day `on`, by the calendar: a child is a year older
// on its birthday, and one born on 29 February has its birthday on 1 March in other years.
// 0 without a date of birth (the zero date) and for a birth after `on`.
int AgeInYears(TDateTime dateOfBirth, TDateTime on);

class TChild : public TObjectPersistant {
  public:
    TChild();

    // The member's number.
    int MemNum = 0;
    std::string Name;
    TDateTime DateOfBirth;
    std::string Notes;
    // "Male", "Female" or "Unknown".
    std::string Sex = SexUnknown;

    // The age today (AgeInYears).
    int Age() const;

    void GetFields(TFieldValues& fields) const override;
    bool ReadFields(const TStatement& row) override;
    // Forgets the row and empties every field; the sex becomes "Unknown".
    void Close() override;
};

// The children that meet a condition, ordered by member number, handed out as objects by row.
class TChildFactory {
  public:
    // The condition holds "?" markers bound to the values; empty for every child.
    explicit TChildFactory(const std::string& condition = {},
                           const std::vector<TSqlValue>& values = {});

    int Count() const;
    // The child of row i (from 0); std::out_of_range outside 0 to Count() - 1.
    std::unique_ptr<TChild> getChild(int i);
    // The row (from 0) of the first child of that member, or -1.
    int IndexOf(int memberNumber);

  private:
    TQueryPtr FQuery;
};

}  // namespace playdex
