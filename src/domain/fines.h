#pragma once
// Fine rules: how much an overdue toy owes. The user's FineType setting chooses the rule and
// FineAmount gives its fixed amount; the program keeps one rule, shared by every screen, so each
// caller sets the due date (and hire charge, as-of day) it needs before asking for the fine.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace playdex {

// The base rule stands for "no fines": it never asks for money.
class TFine {
  public:
    TFine();
    virtual ~TFine() = default;
    TFine(const TFine&) = default;
    TFine& operator=(const TFine&) = default;

    // The fine in ten-thousandths; 0 unless overdue.
    virtual std::int64_t Amount() const;
    // How the fine was reached ("3 days x £0.50").
    virtual std::string Explanation() const;
    // False for the base rule only.
    virtual bool FinesInUse() const { return false; }
    // Whether the fine is counted in the toy's hire charge (and so in its currency) rather than
    // in the fixed amount of the settings.
    virtual bool ChargesHire() const { return false; }

    // The day lateness is counted to; today when the rule is made.
    TDateTime AsOf;
    // The fixed amount of the user's settings, in ten-thousandths.
    std::int64_t FixedAmount = 0;
    // The hire charge of the toy being looked at, in ten-thousandths.
    std::int64_t HireCharge = 0;

    TDateTime DueBack() const { return FDueBack; }
    // Whole days from the due date to AsOf, as set by SetDueBack; 0 in a new rule.
    int DaysOverdue() const { return FDaysOverdue; }
    // Sets the due date and counts the days overdue from it to AsOf.
    void SetDueBack(TDateTime date);
    bool IsOverdue() const { return FDaysOverdue > 0; }
    // Whole weeks started: 1 to 6 days late is 1 week, 7 to 13 days is 2.
    int WeeksOverdue() const { return FDaysOverdue / 7 + 1; }
    // The fine as a plain amount when fines are in use and the toy is overdue; else "".
    std::string FineText() const;

    // Forgets the loan looked at: due today, no days overdue, no hire charge and no fixed
    // amount. AsOf keeps its value.
    void Clear();
    // Looks at the loan of the toy with that stored number: its due date and the toy's hire
    // charge. Gives whether the toy is on loan. The fixed amount of the settings is kept.
    bool CalcForToy(const std::string& toyNumber);

  private:
    TDateTime FDueBack;
    int FDaysOverdue = 0;
};

// FineType 1: the fixed amount once.
class TFineFixed : public TFine {
  public:
    std::int64_t Amount() const override;
    std::string Explanation() const override;
    bool FinesInUse() const override { return true; }
};

// FineType 2: the fixed amount for every day late.
class TFineFixedDay : public TFine {
  public:
    std::int64_t Amount() const override;
    std::string Explanation() const override;
    bool FinesInUse() const override { return true; }
};

// FineType 3: the fixed amount for every week started.
class TFineFixedWeek : public TFine {
  public:
    std::int64_t Amount() const override;
    std::string Explanation() const override;
    bool FinesInUse() const override { return true; }
};

// FineType 4: the toy's hire charge for every day late.
class TFineHireDay : public TFine {
  public:
    std::int64_t Amount() const override;
    std::string Explanation() const override;
    bool FinesInUse() const override { return true; }
    bool ChargesHire() const override { return true; }
};

// FineType 5: the toy's hire charge for every week started.
class TFineHireWeek : public TFine {
  public:
    std::int64_t Amount() const override;
    std::string Explanation() const override;
    bool FinesInUse() const override { return true; }
    bool ChargesHire() const override { return true; }
};

// The rule of a FineType; the base rule for any value but 1 to 5.
std::unique_ptr<TFine> MakeFineRule(int fineType);
// The names offered by the settings, in FineType order.
const std::vector<std::string>& FineTypeNames();

// Makes the program's rule afresh from the user's FineType and FineAmount ("no fines" before
// the settings are read). Run at start-up and whenever the settings change.
void ApplyFineSettings();
// The program's rule, made from the settings on first use.
TFine& FineRule();

}  // namespace playdex
