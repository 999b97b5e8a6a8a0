#pragma once
// The toy page (ScreenCode::ViewToy, ScreenCode::CreateToy): one toy shown, edited, created
// under a number chosen in the new-number dialog, duplicated into its next free copy, recovered
// from being written off, and left for the next or previous toy with [PgDn] and [PgUp].
#include <string>

#include "domain/toy.h"
#include "html/html_builders.h"
#include "ui/object_ui.h"

namespace playdex {

class TViewToyUI : public TUIObject {
  public:
    // Browser key codes of the keys that move between toys.
    static constexpr int KeyPageUp = 33;
    static constexpr int KeyPageDown = 34;

    TViewToyUI();

    bool Init(std::uint8_t code) override;
    bool InitFor(std::uint8_t code, const std::string& data) override;
    std::uint8_t ClickAction(const std::string& word) override;
    bool KeyPress(int key) override;
    void GenerateDocument() override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

    TToy& Toy() { return static_cast<TToy&>(*Record); }

  protected:
    bool ReadForm(const TFormFields& pairs) override;
    void ShowView() override;
    void ShowEdit() override;
    bool CanDelete(std::string& reason) override;
    bool DoDelete() override;
    std::string RecordTitle() const override;
    void BeforeTable() override;

  private:
    // Code 8: the number of the new toy from the dialog, else the category screen instead.
    void StartNewToy();
    // Offers the next free copy and inserts the copy the person confirms.
    void Duplicate();
    // Opens the next (or previous) toy in stored order; false at the end of the toys.
    bool Move(bool next);
    void AddMoneyEntry(class THTMLForm& form, const std::string& name, std::int64_t amount,
                       const std::string& code) const;
    // The heading, the form and a table of that many columns, started.
    THTMLForm StartToyTable(int columns);
    void AddOnLoanRows(class THTMLTable& table);
    // The toy's picture beside the first rows, linked to its enlargement, with Delete Picture.
    void AddPictureCell(class THTMLForm& table);
    // Asks for a JPEG file and makes it the toy's picture; a file that cannot be used is refused
    // with a message and the picture there was stays.
    void AddPicture();
    void DeletePicture();

    // The number asked for that no toy has: the page says so.
    std::string FMissingNumber;
    // Code 8 without a number: the category screen is on its way.
    bool FNoNumber = false;
};

}  // namespace playdex
