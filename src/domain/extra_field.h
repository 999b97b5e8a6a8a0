#pragma once
// The user's own fields on members and toys. A definition names the field, the kind of record it
// belongs to and its type; the values live in each record's memo of extra values.
#include <string>
#include <string_view>
#include <vector>

#include "db/object_persistant.h"

namespace playdex {

enum class TExtraFieldType { SingleLine = 0, MultipleLines = 1, Code = 2 };

// "Single line", "Multiple lines", "Code".
std::string ExtraFieldTypeName(TExtraFieldType type);

// The kinds of record a field may belong to.
inline constexpr std::string_view MemberObject = "Member";
inline constexpr std::string_view ToyObject = "Toy";

// A name typed by the user made safe: letters A-Z and a-z and digits kept, single spaces between
// words, everything else dropped, at most 32 characters and never a blank at either end.
std::string ExtraFieldName(std::string_view typed);

class TExtraField : public TObjectExtPersistant {
  public:
    TExtraField();

    std::string Name;
    TExtraFieldType FieldType = TExtraFieldType::SingleLine;
    // "Member" or "Toy".
    std::string Object;

    // The allowed values of a code field, kept in the definition's memo as the list "Codes".
    std::vector<std::string>& CodeList();
    void SetCodeList(std::vector<std::string> codes);

    const TColumnList& Columns() const override;
    // Also forgets the code list made from the memo.
    bool ReadFields(const TStatement& row) override;
    void Close() override;
    // The memo with the code list stored back into it, sorted without regard to case.
    std::string StoredExtraFields() const override;
    // The definition of that name, compared without regard to case or surrounding blanks.
    bool Open(const std::string& name) override;

  private:
    std::vector<std::string> FCodes;
    bool FCodesMade = false;
};

}  // namespace playdex
