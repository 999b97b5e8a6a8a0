#pragma once
// The calendar screens: what happened to one member (ScreenCode::MemberCalendar), to one toy
// (ScreenCode::ToyCalendar) or at one branch (ScreenCode::BranchCalendar), day by day over up to
// twelve months ending with a chosen month.
#include <string>

#include "base/date_time.h"
#include "domain/member.h"
#include "domain/toy.h"
#include "ui/input_screens.h"
#include "ui/year_view.h"

namespace playdex {

class TCalenderUI : public TUIInput {
  public:
    static constexpr const char* MonthField = "Choose the ending month of the calendar";
    static constexpr const char* YearField = "Choose the ending year of the calendar";
    static constexpr const char* MonthsField = "How many months prior do you want to show?";
    static constexpr const char* OrientationField = "Page orientation";
    static constexpr const char* ReadError = "Retrieving data for a calendar";

    // Only the four fields of the period and the orientation are remembered: each calendar
    // names its member, toy or branch afresh.
    void Remember() override;
    void Recall() override;
    // Reads the period and the orientation; a month, year or number of months that is not one
    // of the choices is an error on its field.
    bool CheckInput() override;
    // The calendar page, or the serious error page when the diary cannot be filled.
    bool Execute() override;

    // Adds the diary's events; false when they cannot be read.
    virtual bool FillDiary(TDiary& diary);
    // What the page shows above the calendar.
    virtual std::string HeaderHTML() { return {}; }

    TDateTime StartDate, EndDate;
    int Months = 6;

  protected:
    // The four fields of every calendar, each with its default: this month, this year, 6 months
    // before, portrait. `title` is the form title without the chosen subject.
    void BuildForm(const std::string& title);
    // The form title followed by " " + the subject the form chose.
    void SetTitleFor(const std::string& subject);

  private:
    std::string FBaseTitle;
};

class TMemberCalendarUI : public TCalenderUI {
  public:
    TMemberCalendarUI();
    bool CheckInput() override;
    bool FillDiary(TDiary& diary) override;
    std::string HeaderHTML() override;

    // The member the form chose; read once, when the form is checked.
    TMember Member;

  private:
    std::string MemberField() const;
};

class TToyCalendarUI : public TCalenderUI {
  public:
    TToyCalendarUI();
    // Data: the toy number the form opens with.
    bool InitFor(std::uint8_t code, const std::string& data) override;
    bool CheckInput() override;
    bool FillDiary(TDiary& diary) override;
    std::string HeaderHTML() override;

    // The toy the form chose; read once, when the form is checked.
    TToy Toy;

  private:
    std::string ToyField() const;
};

class TBranchCalendarUI : public TCalenderUI {
  public:
    TBranchCalendarUI();
    // Adds the branch list, defaulting to the window's current branch.
    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    bool CheckInput() override;
    bool FillDiary(TDiary& diary) override;

    // A branch code, or "ALL*" for every branch.
    std::string Branch;

  private:
    bool FBranchAdded = false;
};

}  // namespace playdex
