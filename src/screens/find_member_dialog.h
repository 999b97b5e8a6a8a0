#pragma once
// The dialog "Find a member": members looked up by number, text within the name and text within
// the address, every criterion given holding at once.
#include <string>
#include <vector>

#include "domain/member_shortlist.h"
#include "screens/shortlist_dialog.h"

namespace playdex {

class TfrmFindMember : public TShortlistDialog {
  public:
    // Field lengths.
    static constexpr std::size_t NumberLength = 6;
    static constexpr std::size_t NameLength = 100;
    static constexpr std::size_t AddressLength = 100;

    // Starts with the number in its field.
    explicit TfrmFindMember(TApp& app, const std::string& number = "");

    std::string Title() const override { return "Find a member"; }

    // The criteria as they stand.
    const std::string& NumberText() const { return FNumber; }
    const std::string& NameText() const { return FName; }
    const std::string& AddressText() const { return FAddress; }
    const TMemberShortlist& Shortlist() const { return FList; }
    // After Ok: the member number of the row chosen; 0 otherwise.
    int Chosen() const { return FChosen; }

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
    std::string FAddress;
    TMemberShortlist FList;
    int FChosen = 0;
};

}  // namespace playdex
