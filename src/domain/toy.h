#pragma once
// A toy: one row of the table Toys, known to people by its toy number. Also the moves between
// toy numbers in stored order, the next free copy of a number, and a factory that hands out the
// toys of a result set one by one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "db/database.h"
#include "db/object_persistant.h"
#include "domain/toy_number.h"

namespace playdex {

class TToy : public TObjectExtPersistant {
  public:
    TToy();

    TToyNumber Number;
    std::string Name;
    // Cleared by Recover while the date of writing off stays.
    bool WrittenOff = false;
    // Money in whole ten-thousandths, each with its three-letter currency code.
    std::int64_t Price = 0;
    std::string PriceCur;
    std::string Manufacturer;
    std::string AcquiredFrom;
    // A code of HowAcquiredChoices(): "P" purchased, "D" donated.
    std::string HowAcquired = "P";
    TDateTime DateAcquired;
    std::int64_t HireCharge = 0;
    std::string HireChargeCur;
    std::int64_t DiscountPrice = 0;
    std::string DiscountPriceCur;
    std::int64_t MaintenanceCost = 0;
    std::string MaintenanceCostCur;
    std::string Branch = "Base";

    TDateTime DateWrittenOff() const { return FDateWrittenOff; }
    // Also sets WrittenOff to whether there is a date.
    void SetDateWrittenOff(TDateTime date);

    void GetFields(TFieldValues& fields) const override;
    bool ReadFields(const TStatement& row) override;
    // A toy may be saved when its number is a toy number.
    bool Valid() const override;
    int FieldWidth(std::string_view name) const override;
    // Every field back to its default; the currency codes stay as they were.
    void Close() override;

    // By Oid, as every persistent object opens.
    using TObjectExtPersistant::Open;
    // The toy with that number; false for an invalid number or none.
    bool Open(const TToyNumber& number);

    // Takes a written-off toy back into stock and saves it; false (after telling the person why)
    // when it is not written off or cannot be saved.
    bool Recover();

    // The stored number of the next or previous toy in stored order; empty when there is none.
    static std::string NextToyNumber(const TToyNumber& number);
    static std::string PreviousToyNumber(const TToyNumber& number);
    // Moves the number on to the next free copy of its category and number, after the highest
    // copy there is (gaps are not filled); false when there is no copy left below 100.
    static bool NextFreeCopy(TToyNumber& number);

  private:
    TDateTime FDateWrittenOff;
};

// Whether a toy has that number.
bool ToyNumberInUse(const TToyNumber& number);
// What ToyStatus finds for a typed number.
namespace ToyStatusCode {
constexpr int None = 0;
constexpr int InStock = 1;
constexpr int WrittenOff = 2;
}  // namespace ToyStatusCode
int ToyStatus(std::string_view typed);

// How a toy came to the library: lines "name=code".
const std::vector<std::string>& HowAcquiredChoices();
// The name of a code, or the code itself when it has none.
std::string HowAcquiredName(std::string_view code);
// The code of a name (letter case ignored); empty for an unknown name.
std::string HowAcquiredCode(std::string_view name);

// Raised by TToyFactory::getToy for a row that the result set does not have.
class EToyRangeError : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EToyRangeError"; }
};

// The toys that meet a condition (SQL with "?" markers and their values; empty for all), in
// stored number order, handed out one by one.
class TToyFactory {
  public:
    explicit TToyFactory(const std::string& condition = {},
                         const std::vector<TSqlValue>& values = {});
    ~TToyFactory();
    TToyFactory(const TToyFactory&) = delete;
    TToyFactory& operator=(const TToyFactory&) = delete;

    int Count() const { return FCount; }
    // A new toy for row i, counted from 0; EToyRangeError outside 0 to Count() - 1.
    std::unique_ptr<TToy> getToy(int i);

  private:
    TQueryPtr FQuery;
    int FCount = 0;
    // The row the result set stands on.
    int FRow = 0;
};

}  // namespace playdex
