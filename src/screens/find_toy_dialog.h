#pragma once
// The dialog "Find a Toy": toys looked up by the start of their number (toys in use only) or
// text within their name (written off or not); the multi-select form also takes the day they were
// acquired and lets the person mark several rows.
#include <string>
#include <vector>

#include "base/date_time.h"
#include "domain/toy_number.h"
#include "domain/toy_shortlist.h"
#include "screens/shortlist_dialog.h"

namespace playdex {

class TfrmFindToy : public TShortlistDialog {
  public:
    // Field lengths.
    static constexpr std::size_t NumberLength = 12;
    static constexpr std::size_t NameLength = 100;
    static constexpr std::size_t DateLength = 10;

    // Starts with the number in its field (upper-cased).
    TfrmFindToy(TApp& app, bool multiSelect, const std::string& number = "");

    std::string Title() const override;

    // The criteria as they stand.
    const std::string& NumberText() const { return FNumber; }
    const std::string& NameText() const { return FName; }
    const std::string& DateText() const { return FDate; }
    const TToyShortlist& Shortlist() const { return FList; }
    // After Ok: the numbers (as shown) of the rows chosen, one unless multi-select; the first
    // of them as a toy number.
    const std::vector<std::string>& Chosen() const { return FChosen; }
    TToyNumber ChosenNumber() const;

  protected:
    std::vector<TCriterion> Criteria() const override;
    bool TakeCriteria(const TFormFields& fields) override;
    void Search() override;
    std::string HelpText() const override;
    std::vector<std::string> Headings() const override;
    int RowCount() const override { return static_cast<int>(FList.rows.size()); }
    std::string RowCaption(int row) const override;
    std::vector<std::string> RowCells(int row) const override;
    std::string NoneFoundText() const override;
    std::string CutText() const override;
    std::string ChooseFirstText() const override;
    void Choose(const std::vector<int>& rows) override;
    void Cancelled() override;

  private:
    std::string FNumber;
    std::string FName;
    std::string FDate;
    TDateTime FAcquired;
    TToyShortlist FList;
    std::vector<std::string> FChosen;
    std::string FChosenStored;
};

}  // namespace playdex
