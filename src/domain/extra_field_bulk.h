#pragma once
// Setting or removing one extra field in every member or every toy. Each run is one transaction:
// a save that fails ends the run and leaves every record as it was.
#include <string>

namespace playdex {

class TExtraField;

// Removes the definition's field from every record of its kind, counting the records that had a
// value (removed) and those that had none (without). False, with nothing done, for a definition
// whose kind of record is neither "Member" nor "Toy".
bool RemoveFromAllRecords(const TExtraField& definition, int& removed, int& without);

// Sets the field in every member (in member-number order) or toy (in toy-number order); with
// `overwrite` off a record that already has a value keeps it. `asList` stores the value's lines
// as a list. Gives the number of records saved.
int SetForAllMembers(const std::string& name, const std::string& value, bool overwrite,
                     bool asList);
int SetForAllToys(const std::string& name, const std::string& value, bool overwrite,
                  bool asList);

}  // namespace playdex
