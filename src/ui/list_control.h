#pragma once
// The list views of the find dialogs, as pages: a table with one row per item, each row with a
// radio button (one item may be chosen) or a check box (several may be), and the dialog page
// that holds such a list. The posted form gives the choice back as row numbers, so only rows
// the list offered can be chosen; anything else that is posted is ignored.
#include <string>
#include <vector>

#include "html/form_fields.h"
#include "web/modal_loop.h"

namespace playdex {

// How a list view lays out its items; the pages always show a table, so this only travels with
// the list for the callers that ask.
enum class TListStyle { Report, List, Icon, SmallIcon };

class TListControl {
  public:
    struct TColumn {
        std::string caption;  // plain text
        int alignment = 0;    // 0 left, 1 right, 2 centre
        int width = 85;
    };
    struct TItem {
        std::string caption;                // plain text
        std::vector<std::string> subItems;  // plain text
        std::string image;                  // a picture of the program's images folder, or ""
        bool selected = false;
    };

    explicit TListControl(std::string name = "ListItem", bool multiSelect = false);

    // The form field of the row buttons.
    std::string Name;
    bool MultiSelect;
    TListStyle ViewStyle = TListStyle::Report;
    std::vector<TColumn> Columns;
    std::vector<TItem> Items;

    void ClearColumns() { Columns.clear(); }
    void AddColumn(const std::string& caption, int alignment, int width);
    void ClearItems() { Items.clear(); }
    TItem& AddItem(const std::string& caption);
    int ItemCount() const { return static_cast<int>(Items.size()); }

    int SelectedCount() const;
    // The first selected row, or -1.
    int SelectedIndex() const;
    // The selected rows in list order.
    std::vector<int> SelectedIndexes() const;
    // Selects that row alone; -1 clears the selection.
    void SelectOnly(int index);

    // The selection as the posted form gives it: each value of the list's field that is the
    // number of one of its rows. With single selection only the first such value counts.
    void ReadSelection(const TFormFields& posted);

    // The table: a header row with the column captions, then the rows; every text escaped.
    std::string HTML() const;
};

// A dialog page holding one list, with "Ok" and "Cancel". "Ok" closes it when something is
// chosen; the caller then reads the choice from List.
class TListDialog : public TModalDialog {
  public:
    static constexpr const char* OkButton = "Ok";
    static constexpr const char* CancelButton = "Cancel";
    static constexpr const char* ChooseMessage = "Please choose an item from the list.";

    TListDialog(std::string title, bool multiSelect);

    std::string Title() const override { return FTitle; }
    std::string Page() override;
    void Submit(const std::string& button, const TFormFields& fields) override;

    TListControl List;
    // Plain text under the title ("Enter criteria above ...").
    std::string HelpText;
    // Plain text shown above the list (an empty list's message, a list that was cut).
    std::string Message;

  protected:
    // The criteria part of the form, above the list; markup of the dialog's own.
    virtual std::string CriteriaHTML() { return {}; }
    // Any other button (say "Find"), after the selection has been read.
    virtual void ButtonPressed(const std::string& button, const TFormFields& fields) {}

  private:
    std::string FTitle;
};

}  // namespace playdex
