#pragma once
// The member page (ScreenCode::ViewMember, ScreenCode::CreateMember): one member shown with its
// children and the toys it has at home, edited, created under the next free number of a branch,
// deleted with its children, and left for the next or previous member with [PgDn] and [PgUp].
#include <string>

#include "domain/member.h"
#include "ui/object_ui.h"

namespace playdex {

class THTMLForm;

class TViewMemberUI : public TUIObject {
  public:
    // Browser key codes of the keys that move between members.
    static constexpr int KeyPageUp = 33;
    static constexpr int KeyPageDown = 34;

    TViewMemberUI();

    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    std::uint8_t ClickAction(const std::string& word) override;
    bool KeyPress(int key) override;
    void GenerateDocument() override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

    TMember& Member() { return static_cast<TMember&>(*Record); }

  protected:
    bool ReadForm(const TFormFields& pairs) override;
    void ShowView() override;
    void ShowEdit() override;
    bool CanDelete(std::string& reason) override;
    bool DoDelete() override;
    std::string RecordTitle() const override;
    void BeforeTable() override;

  private:
    // Code 17: a new member of the current branch under its next free number.
    void StartNewMember();
    // Proposes the next free number of the member's branch (of Base without branches).
    void ProposeNumber();
    // Opens the next (or previous) member by number; false when there is none.
    bool Move(bool next);
    std::string Heading() const;
    // Takes the entries into the member and Typed without judging them; gives the messages of
    // the entries that cannot be kept.
    void TakeEntries(const TFormFields& pairs);
    void AddTextEntry(THTMLForm& form, const std::string& name, const std::string& value,
                      int size) const;
    void AddLoansRows(class THTMLTable& table);

    // The error page shown instead of the member, at its level: opening failed.
    std::string FOpenError;
    int FOpenErrorLevel = 2;
    // The deletion found toys on loan inside its transaction: the refusal has been shown.
    bool FDeleteRefused = false;
};

}  // namespace playdex
