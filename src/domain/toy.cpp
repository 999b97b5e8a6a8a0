#include "domain/toy.h"

#include "base/logging.h"
#include "base/text.h"
#include "db/sql_select.h"
#include "domain/branch.h"
#include "domain/categories.h"
#include "domain/user_notices.h"

namespace playdex {

TToy::TToy() {
    TableName = Columns().Table();
    Close();
}

void TToy::SetDateWrittenOff(TDateTime date) {
    FDateWrittenOff = date;
    WrittenOff = date.value > 0;
}

const TColumnList& TToy::Columns() const {
    // The written-off flag and its date are read as stored: a recovered toy keeps its date.
    static const TColumnList columns =
        TColumnsOf<TToy>("Toys")
            .Column(
                "ToyNum", TFieldKind::String,
                [](const TToy& toy) { return toy.Number.StoredText(); },
                [](TToy& toy, const TSqlValue& value) {
                    toy.Number.SetStoredText(value.AsString());
                },
                [](TToy& toy) { toy.Number.Clear(); })
            .Text("Name", &TToy::Name)
            .Logical("WrittenOff", &TToy::WrittenOff)
            .Date("DateWrittenOff", &TToy::FDateWrittenOff)
            .Column("UserToyNum", TFieldKind::String,
                    [](const TToy& toy) { return toy.Number.UserText(); })
            .Money("Price", &TToy::Price)
            .Text("PriceCur", &TToy::PriceCur, KeepOnClose)
            .Text("Manufacturer", &TToy::Manufacturer)
            .Text("AcquiredFrom", &TToy::AcquiredFrom)
            .Text("HowAcquired", &TToy::HowAcquired, "P")
            .Date("DateAcquired", &TToy::DateAcquired, Today)
            .Money("HireCharge", &TToy::HireCharge)
            .Text("HireChargeCur", &TToy::HireChargeCur, KeepOnClose)
            .Money("DiscountPrice", &TToy::DiscountPrice)
            .Text("DiscountPriceCur", &TToy::DiscountPriceCur, KeepOnClose)
            .Money("MaintenanceCost", &TToy::MaintenanceCost)
            .Text("MaintenanceCostCur", &TToy::MaintenanceCostCur, KeepOnClose)
            .Text("Branch", &TToy::Branch, BaseBranch);
    return columns;
}

bool TToy::Valid() const {
    return Number.Valid();
}

bool TToy::Open(const TToyNumber& number) {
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
    WrittenOff = false;
    bool saved = false;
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

bool TToy::NextFreeCopy(TToyNumber& number) {
    if (!number.Valid() || number.CopyNumber() == 99) return false;
    number.SetCopyNumber(number.CopyNumber() + 1);
    const std::string stored = number.StoredText();
    const std::string highest = QueryLibrary().getStringWithParameters(
        "SELECT max(ToyNum) FROM Toys WHERE ToyNum >= ? AND ToyNum LIKE ? ESCAPE '\\'",
        {stored, LikePrefixPattern(stored.substr(0, 7))});
    if (highest.empty()) return true;
    TToyNumber found;
    found.SetStoredText(highest);
    if (!found.Valid() || found.CopyNumber() > 98) return false;
    number.SetCopyNumber(found.CopyNumber() + 1);
    return number.Valid();
}

bool ToyNumberInUse(const TToyNumber& number) {
    TToy toy;
    return toy.Open(number);
}

int ToyStatus(std::string_view typed) {
    TToyNumber number;
    number.SetUserText(typed);
    TToy toy;
    if (!toy.Open(number)) return ToyStatusCode::None;
    return toy.WrittenOff ? ToyStatusCode::WrittenOff : ToyStatusCode::InStock;
}

const std::vector<std::string>& HowAcquiredChoices() {
    static const std::vector<std::string> choices = {"Purchased=P", "Donated=D"};
    return choices;
}

std::string HowAcquiredName(std::string_view code) {
    for (const auto& line : HowAcquiredChoices()) {
        const std::size_t equals = line.find('=');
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
    FQuery->First();
}

TToyFactory::~TToyFactory() {
    if (FQuery) FQuery->Close();
}

std::unique_ptr<TToy> TToyFactory::getToy(int i) {
    if (i < 0 || i >= FCount)
        throw EToyRangeError("TToyFactory.getToy(" + std::to_string(i) +
                             ") must be between 0 and " + std::to_string(FCount));
    if (i == FRow + 1) {
        FQuery->Next();
    } else if (i != FRow) {
        FQuery->First();
        FQuery->MoveBy(i);
    }
    FRow = i;
    auto toy = std::make_unique<TToy>();
    toy->OpenRecord(*FQuery);
    return toy;
}

}  // namespace playdex
