#pragma once
// The loan history of one member (its rows are toys), of one toy (its rows are members) or of
// one day (toys borrowed or returned that day). A member number or toy number that was given
// out again shows only the loans of its present holder: those since the member joined or the
// toy was acquired.
#include <string>

#include "base/date_time.h"
#include "ui/list_generator.h"

namespace playdex {

class TListHistory : public TListGenerator {
  public:
    // Rows of members who borrowed one toy.
    static constexpr int MembersMode = 1;
    // Rows of toys.
    static constexpr int ToysMode = 2;

    // The history of today.
    TListHistory();

    // The member's loans since joining, under the member's summary; a number no member holds
    // gives every loan of the number under a plain title.
    void ForMember(int memberNumber);
    // The toy's loans since it was acquired, under the toy's summary; a number no toy holds
    // gives every loan of the number under a plain title. `storedNumber` is the stored form.
    void ForToy(const std::string& storedNumber);
    // The loans borrowed or returned on the day.
    void ForDate(TDateTime date);
    // A member number gives its history, else a toy number gives its history; anything else
    // asks for a toy number and gives false.
    bool UserFind(const std::string& text) override;

    int Mode() const { return FMode; }

    void ColumnDef(int index, TColumnDef& def) override;
    void AddHTMLRow(const TStatement& row, THTMLTable& table) override;
    void AddListItem(const TStatement& row, TListControl& list) override;
    // With no rows, says why under the empty table.

  private:
    struct TRow {
        std::string number;  // member number or toy number as shown
        std::string name;    // empty when the number's present holder is not the borrower
        TDateTime borrowed, returned;
        int daysOverdue = 0;
    };
    TRow ReadRow(const TStatement& row) const;

    int FMode = ToysMode;
};

// The days overdue as the history lists show them: 1 to 7 in bold purple, more than 7 in bold
// red, none or early as plain numbers.
std::string DaysOverdueHTML(int days);

}  // namespace playdex
