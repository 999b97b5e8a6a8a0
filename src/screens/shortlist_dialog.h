#pragma once
// What the find dialogs share: criteria typed above, [Find], a help line, and a shortlist of what
// was found from which the person chooses one row (or several) with [Ok], or at once by the link
// of a row. [Cancel] closes without a choice.
//
// A page cannot report each click, so the criteria and the shortlist are two forms: Enter in a
// criterion presses [Find] (the only button of the first form), and Enter on a row's marker
// presses [Ok] (the default button of the second). Each row's link chooses that row alone and
// closes, as a double click on a row would. A Find that gives exactly one row chooses it; none
// says so in a message box.
#include <cstddef>
#include <string>
#include <vector>

#include "web/modal_loop.h"

namespace playdex {

class TApp;

class TShortlistDialog : public TModalDialog {
  public:
    // Button captions.
    static constexpr const char* FindButton = "Find";
    static constexpr const char* OkButton = "Ok";
    static constexpr const char* CancelButton = "Cancel";
    // The link of a row: this followed by the row's index from 0.
    static constexpr const char* ChooseLink = "choose?row=";

    std::string Page() override;
    void Click(const std::string& href) override;
    void Submit(const std::string& button, const TFormFields& fields) override;

    bool MultiSelect() const { return FMultiSelect; }
    bool OkEnabled() const { return RowCount() > 0; }
    // The line under the shortlist: the list was cut, a criterion was refused, Ok found no row
    // marked; empty when there is nothing to say.
    const std::string& Note() const { return FNote; }

    // The steps of the dialog, also used by Submit and Click. Rows outside the shortlist are
    // left out; with none left nothing is chosen and the note says to choose first.
    void FindClicked();
    void RowsChosen(const std::vector<int>& rows);

  protected:
    TShortlistDialog(TApp& app, bool multiSelect);

    // One text field of the criteria.
    struct TCriterion {
        std::string id;
        std::string label;
        std::string value;
        std::size_t maxLength = 0;
        bool upperCase = false;
        // Shown in the empty field: "dd/mm/yyyy".
        std::string placeholder;
    };
    virtual std::vector<TCriterion> Criteria() const = 0;
    // Takes the criteria from the first form; false (with the note saying why) when the search
    // must not run.
    virtual bool TakeCriteria(const TFormFields& fields) = 0;
    // Runs the search on the criteria taken; the rows are the subclass's own.
    virtual void Search() = 0;
    virtual std::string HelpText() const = 0;
    // The headings after the first ("Number"), which heads each row's caption.
    virtual std::vector<std::string> Headings() const = 0;
    virtual int RowCount() const = 0;
    virtual std::string RowCaption(int row) const = 0;
    // The plain texts of the cells after the caption, one for each heading.
    virtual std::vector<std::string> RowCells(int row) const = 0;
    // The message when nothing was found, and the note when the list was cut or Ok had no row.
    virtual std::string NoneFoundText() const = 0;
    virtual std::string CutText() const = 0;
    virtual std::string ChooseFirstText() const = 0;
    // The rows chosen (valid, at least one, one only unless multi-select), before the dialog
    // closes with Ok.
    virtual void Choose(const std::vector<int>& rows) = 0;
    virtual void Cancelled() = 0;

    // The text of a criterion as typed; false, with the note saying so, when it is longer than
    // the field takes (the page never sends such text; anything else may).
    bool TypedText(const TFormFields& fields, const TCriterion& criterion, std::string& text);
    void SetCut(bool cut) { FCut = cut; }
    void SetNote(const std::string& note) { FNote = note; }

  private:
    TApp& FApp;
    bool FMultiSelect;
    bool FCut = false;
    // Set by a Find that filled the shortlist: the first row's link takes the focus.
    bool FFocusRows = false;
    std::string FNote;
};

}  // namespace playdex
