#pragma once
// A member's visit to a branch on one day: one row of Visit. A member has at most one visit a
// day.
#include <string>

#include "base/date_time.h"
#include "db/object_persistant.h"

namespace playdex {

class TVisit : public TObjectPersistant {
  public:
    TVisit();

    int MemNum = 0;
    // A date only: any time of day is dropped when the row is written.
    TDateTime VisitDate;
    // Up to 4 characters; "Base" unless set.
    std::string Branch = "Base";

    // Close gives member 0, today, branch "Base".
    const TColumnList& Columns() const override;
    // Opens by Oid.
    using TObjectPersistant::Open;
    // Opens the member's visit to that branch on that day.
    bool Open(int memberNumber, const std::string& branch, TDateTime date);
    // Opens the member's visit on that day at whatever branch it was recorded (there is at most
    // one); a stored time of day still counts on its day.
    bool OpenOnDay(int memberNumber, TDateTime date);
};

}  // namespace playdex
