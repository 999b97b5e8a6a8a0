#pragma once
// A member: a family or organisation that borrows toys, known by its member number. A member
// who leaves stays in the table with the day it left in DateLeft.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "db/object_persistant.h"
#include "db/query_pool.h"
#include "domain/member_number.h"

namespace playdex {

// A current member keeps the zero date in DateLeft; every real leaving day lies after this
// cut-off (01/01/1900). Every check and statement that tells current members from those who left
// uses these, so they all agree.
TDateTime CurrentMemberCutOff();
bool IsCurrentMember(TDateTime dateLeft);
// "DateLeft <= ?" for the column given (a table alias may be part of it), to be bound to
// CurrentMemberCutOffValue().
std::string CurrentMemberCondition(std::string_view column = "DateLeft");
TSqlValue CurrentMemberCutOffValue();

class TMember : public TObjectExtPersistant {
  public:
    TMember();

    TMemNumber Number;
    std::string Title;
    std::string FirstName;
    std::string LastName;
    std::string JobTitle;
    std::string Organisation;
    std::string Address;
    std::string Phone1;
    std::string Phone2;
    TDateTime Joined;
    bool ListByOrg = false;
    // Up to 4 characters; "Base" when none was chosen.
    std::string Branch;
    // The zero date while the member has not left.
    TDateTime DateLeft;

    // The trimmed title, first name and last name, each present one followed by a blank but the
    // last: "Mrs Smith".
    std::string PersonName() const;
    // The organisation when the member is listed by it and it is not empty, else the person
    // name. Stored in the column Name at every save.
    std::string DisplayName() const;
    bool HasLeft() const { return !IsCurrentMember(DateLeft); }

    // False without a query when the number is not a member number.
    bool OpenByNumber(const TMemNumber& number);
    bool OpenByNumber(int number);

    void GetFields(TFieldValues& fields) const override;
    bool ReadFields(const TStatement& row) override;
    int FieldWidth(std::string_view name) const override;
    // Forgets the row and returns every field to its default: no number, joined today, branch
    // Base, not left.
    void Close() override;
};

// The members that meet a condition, ordered by member number, handed out as objects by row.
class TMemberFactory {
  public:
    // The condition holds "?" markers bound to the values; empty for every member.
    explicit TMemberFactory(const std::string& condition = {},
                            const std::vector<TSqlValue>& values = {});

    int Count() const;
    // The member of row i (from 0); std::out_of_range outside 0 to Count() - 1.
    std::unique_ptr<TMember> getMember(int i);
    // The row (from 0) of the first member with that number, or -1.
    int IndexOf(int memberNumber);

  private:
    TQueryPtr FQuery;
};

}  // namespace playdex
