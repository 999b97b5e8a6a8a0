#pragma once
// A toy category: one row of the table ToyCategory, known by its code of one to three capital
// letters. Also the suggestion of a free toy number in a category.
#include <cstdint>
#include <string>
#include <string_view>

#include "db/object_persistant.h"

namespace playdex {

class TToyCategory : public TObjectPersistant {
  public:
    TToyCategory();

    std::string Category;
    std::string Name;
    std::string Notes;

    void GetFields(TFieldValues& fields) const override;
    bool ReadFields(const TStatement& row) override;
    int FieldWidth(std::string_view name) const override;
    void Close() override;
    // Delete is refused (false, nothing deleted) while the category has toys, written-off ones
    // included.
    bool Delete() override;
    // The category with that code.
    bool Open(const std::string& code) override;

    // The toys whose number is in this category, written-off ones included.
    std::int64_t ToyCount() const;
};

// The toys of a category, written-off ones included.
std::int64_t CategoryToyCount(std::string_view code);

// A typed toy number for the next toy of the category: the number after the highest one in use
// ("AB13/1"), or code + "1/1" for a category without toys. When the number 9999 is taken, the
// number after the highest one below it, or the lowest free one when that one is taken too or
// there is none below; code + "10000/1" (not a toy number) when every number is taken.
std::string SuggestToyNumber(std::string_view category);

}  // namespace playdex
