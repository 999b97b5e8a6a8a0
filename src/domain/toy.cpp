/*
 * Maps a toy to its row in Toys and answers questions about toy numbers. Opening a toy fills the
 * object through ReadFields, saving takes its values from GetFields, and Close returns it to the
 * defaults, so a new column usually needs a line in all three. ToyNumberInUse and ToyStatus open a
 * temporary toy to get their answer. TToyFactory keeps one result set open and tracks its current
 * row, so that reading toys in order takes a single step each.
 */
#include "domain/toy.h"

#include "base/logging.h"
#include "base/text.h"
#include "db/sql_select.h"
#include "domain/categories.h"
#include "domain/user_notices.h"

namespace playdex {

TToy::TToy() {
    TableName = "Toys";
    // Gives a new toy its defaults, including today as DateAcquired, which the member initialisers
    // do not set.
    Close();
}

void TToy::SetDateWrittenOff(TDateTime date) {
    FDateWrittenOff = date;
    // A date value of 0 or below counts as no date, so setting an empty date also clears the flag.
    WrittenOff = date.value > 0;
}

void TToy::GetFields(TFieldValues& fields) const {
    fields.push_back({"ToyNum", Number.StoredText()});
    fields.push_back({"Name", Name});
    fields.push_back({"WrittenOff", TSqlValue::Boolean(WrittenOff)});
    fields.push_back({"DateWrittenOff", TSqlValue::Date(FDateWrittenOff)});
    // Derived from Number for the row's sake; ReadFields below rebuilds the number from ToyNum
    // alone.
    fields.push_back({"UserToyNum", Number.UserText()});
    fields.push_back({"Price", TSqlValue::Currency(Price)});
    fields.push_back({"PriceCur", PriceCur});
    fields.push_back({"Manufacturer", Manufacturer});
    fields.push_back({"AcquiredFrom", AcquiredFrom});
    fields.push_back({"HowAcquired", HowAcquired});
    fields.push_back({"DateAcquired", TSqlValue::Date(DateAcquired)});
    fields.push_back({"HireCharge", TSqlValue::Currency(HireCharge)});
    fields.push_back({"HireChargeCur", HireChargeCur});
    fields.push_back({"DiscountPrice", TSqlValue::Currency(DiscountPrice)});
    fields.push_back({"DiscountPriceCur", DiscountPriceCur});
    fields.push_back({"MaintenanceCost", TSqlValue::Currency(MaintenanceCost)});
    fields.push_back({"MaintenanceCostCur", MaintenanceCostCur});
    fields.push_back({"ExtraFields", ExtraFieldsMemo()});
    fields.push_back({"Branch", Branch});
}

bool TToy::ReadFields(const TStatement& row) {
    Number.SetStoredText(row.FieldByName("ToyNum").AsString());
    Name = row.FieldByName("Name").AsString();
    // Flag and date are read separately, not through SetDateWrittenOff: a recovered toy keeps its
    // date, and the setter would mark it written off again.
    WrittenOff = row.FieldByName("WrittenOff").AsBoolean();
    FDateWrittenOff = row.FieldByName("DateWrittenOff").AsDateTime();
    Price = row.FieldByName("Price").AsCurrency();
    PriceCur = row.FieldByName("PriceCur").AsString();
    Manufacturer = row.FieldByName("Manufacturer").AsString();
    AcquiredFrom = row.FieldByName("AcquiredFrom").AsString();
    HowAcquired = row.FieldByName("HowAcquired").AsString();
    DateAcquired = row.FieldByName("DateAcquired").AsDateTime();
    HireCharge = row.FieldByName("HireCharge").AsCurrency();
    HireChargeCur = row.FieldByName("HireChargeCur").AsString();
    DiscountPrice = row.FieldByName("DiscountPrice").AsCurrency();
    DiscountPriceCur = row.FieldByName("DiscountPriceCur").AsString();
    MaintenanceCost = row.FieldByName("MaintenanceCost").AsCurrency();
    MaintenanceCostCur = row.FieldByName("MaintenanceCostCur").AsString();
    Branch = row.FieldByName("Branch").AsString();
    return TObjectExtPersistant::ReadFields(row);
}

bool TToy::Valid() const {
    return Number.Valid();
}

int TToy::FieldWidth(std::string_view name) const {
    if (SameText(name, "Manufacturer") || SameText(name, "AcquiredFrom")) return 35;
    for (const char* column : {"DateWrittenOff", "DateAcquired", "Price", "DiscountPrice",
                               "HireCharge", "MaintenanceCost"})
        if (SameText(name, column)) return 10;
    return TObjectExtPersistant::FieldWidth(name);
}

void TToy::Close() {
    TObjectExtPersistant::Close();
    Number.Clear();
    Name.clear();
    WrittenOff = false;
    FDateWrittenOff = TDateTime();
    Price = 0;
    Manufacturer.clear();
    AcquiredFrom.clear();
    HowAcquired = "P";
    DateAcquired = Today();
    HireCharge = 0;
    DiscountPrice = 0;
    MaintenanceCost = 0;
    Branch = "Base";
}

bool TToy::Open(const TToyNumber& number) {
    // An invalid number still empties the object, so the fields of a toy opened earlier do not
    // linger behind the false result.
    if (!number.Valid()) {
        Close();
        return false;
    }
    // Copied first: Close() inside OpenWhere clears the number this object holds.
    const std::string stored = number.StoredText();
    return OpenWhere("ToyNum = ?", {stored});
}

bool TToy::Recover() {
    if (!WrittenOff) {
        ShowUserMessage(TMessageKind::Information,
                        "This toy is not written off - you cannot recover it!");
        return false;
    }
    // Cleared before saving, because GetFields writes the flag from the object. The date is left
    // alone.
    WrittenOff = false;
    bool saved = false;
    // An exception is logged and then handled like a plain false from Save: the flag goes back and
    // the person sees one message.
    try {
        saved = Save();
    } catch (const std::exception& e) {
        Logger().error(e);
    }
    if (!saved) {
        // The row still says written off, and so does the object.
        WrittenOff = true;
        ShowUserMessage(TMessageKind::Error, InternalErrorText("modify a toy record."));
    }
    return saved;
}

std::string TToy::NextToyNumber(const TToyNumber& number) {
    return QueryLibrary().getStringWithParameters("#NEXTTOYNUMBER", {number.StoredText()});
}

std::string TToy::PreviousToyNumber(const TToyNumber& number) {
    return QueryLibrary().getStringWithParameters("#PREVIOUSTOYNUMBER", {number.StoredText()});
}

// Tries the following copy first, then jumps past the highest one taken. From copy 1 it tries 2;
// if nothing from 2 upwards exists, 2 is the answer, and if the highest is 4, the answer is 5. The
// number is changed in place and may already have moved on by one when false comes back.
bool TToy::NextFreeCopy(TToyNumber& number) {
    if (!number.Valid() || number.CopyNumber() == 99) return false;
    number.SetCopyNumber(number.CopyNumber() + 1);
    const std::string stored = number.StoredText();
    // The search begins at the copy just tried and keeps to numbers sharing its first seven stored
    // characters, so an empty answer means that neither this copy nor a later one is taken.
    const std::string highest = QueryLibrary().getStringWithParameters(
        "SELECT max(ToyNum) FROM Toys WHERE ToyNum >= ? AND ToyNum LIKE ? ESCAPE '\\'",
        {stored, LikePrefixPattern(stored.substr(0, 7))});
    if (highest.empty()) return true;
    TToyNumber found;
    found.SetStoredText(highest);
    // Copy 98 still leaves 99 to give out; copy 99 leaves nothing.
    if (!found.Valid() || found.CopyNumber() > 98) return false;
    number.SetCopyNumber(found.CopyNumber() + 1);
    return number.Valid();
}

// A written-off toy still holds its number, since Open does not look at the flag. An invalid
// number counts as not in use.
bool ToyNumberInUse(const TToyNumber& number) {
    TToy toy;
    return toy.Open(number);
}

int ToyStatus(std::string_view typed) {
    TToyNumber number;
    number.SetUserText(typed);
    TToy toy;
    // Text that is no toy number and a number that no toy has both end here as None.
    if (!toy.Open(number)) return ToyStatusCode::None;
    return toy.WrittenOff ? ToyStatusCode::WrittenOff : ToyStatusCode::InStock;
}

const std::vector<std::string>& HowAcquiredChoices() {
    // Each line is split at its "=": in "Purchased=P" that is position 9, so the name is the first
    // 9 characters and the code starts at 10. A line added here must keep this form.
    static const std::vector<std::string> choices = {"Purchased=P", "Donated=D"};
    return choices;
}

std::string HowAcquiredName(std::string_view code) {
    for (const auto& line : HowAcquiredChoices()) {
        const std::size_t equals = line.find('=');
        // Codes must match exactly, so "p" finds no name and comes back as "p", while
        // HowAcquiredCode ignores the case of names.
        if (!code.empty() && line.compare(equals + 1, std::string::npos, code) == 0)
            return line.substr(0, equals);
    }
    return std::string(code);
}

std::string HowAcquiredCode(std::string_view name) {
    for (const auto& line : HowAcquiredChoices()) {
        const std::size_t equals = line.find('=');
        if (SameText(std::string_view(line).substr(0, equals), name))
            return line.substr(equals + 1);
    }
    return {};
}

TToyFactory::TToyFactory(const std::string& condition, const std::vector<TSqlValue>& values) {
    TSQLSelect select("*", "Toys", "", "", "ToyNum", "");
    select.AddWhere(condition, values);
    FQuery = QueryLibrary().getQueryWithParameters(select.GetSQL(), select.Values());
    FQuery->Open();
    FCount = static_cast<int>(FQuery->RecordCount());
    // FRow starts at 0, so the result set has to stand on its first row before getToy is called.
    FQuery->First();
}

TToyFactory::~TToyFactory() {
    if (FQuery) FQuery->Close();
}

std::unique_ptr<TToy> TToyFactory::getToy(int i) {
    if (i < 0 || i >= FCount)
        throw EToyRangeError("TToyFactory.getToy(" + std::to_string(i) +
                             ") must be between 0 and " + std::to_string(FCount));
    // Reading rows 0, 1, 2 in turn needs no move for the first and one Next for each of the
    // others. Asking for the same row again moves nothing; any other jump, such as from 2 to 7,
    // goes back to the start and moves by 7.
    if (i == FRow + 1) {
        FQuery->Next();
    } else if (i != FRow) {
        FQuery->First();
        FQuery->MoveBy(i);
    }
    // Must follow each move, since the next call chooses its step from this value.
    FRow = i;
    auto toy = std::make_unique<TToy>();
    toy->OpenRecord(*FQuery);
    return toy;
}

}  // namespace playdex
