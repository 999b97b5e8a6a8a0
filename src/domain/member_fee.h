#pragma once
// A member's payment for a period of membership: one row of MemberFee, tied to the member by
// the member's Oid. A fee always belongs to a member: one without is never stored.
#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/exceptions.h"
#include "db/object_persistant.h"
#include "domain/money.h"

namespace playdex {

// A fee that cannot be stored as it stands; the text says why, for the person at the counter.
class EMemberFeeException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EMemberFeeException"; }
};

// What MemberOid holds until a member is chosen.
inline const std::string NoMemberOid(32, '0');

class TMemberFee : public TObjectPersistant {
  public:
    TMemberFee();

    // The member's Oid as text; NoMemberOid until a member is set.
    std::string MemberOid;
    // Ten-thousandths, in the currency of FeeAmountCur.
    std::int64_t FeeAmount = 0;
    std::string FeeAmountCur;
    std::string Notes;
    // The fee covers the days from DateStart to DateEnd.
    TDateTime DateStart;
    TDateTime DateEnd;

    // Raises EMemberFeeException for a fee without a member, before anything is written.
    void GetFields(TFieldValues& fields) const override;
    bool ReadFields(const TStatement& row) override;
    // True only for a fee whose member is in the database.
    bool Valid() const override;
    int FieldWidth(std::string_view name) const override;
    void Close() override;

    // Insert and update, refusing a fee without a member with a message that says so.
    bool New();
    bool Save();

    // Why the fee cannot be stored, or "" when it can.
    std::string MemberProblem() const;
    // The fee as a money value.
    Money Fee() const;
};

}  // namespace playdex
