/*
 * Renders a list as an HTML table of radio buttons or check boxes and turns the posted form back
 * into selected flags on the items. The row index ties the two together: HTML writes it as each
 * button's value and ReadSelection accepts it back, so Items must keep its order between showing
 * the page and reading the post. TListDialog wraps the list in a form, and its Submit reads the
 * selection before it looks at the button.
 */
#include "ui/list_control.h"

#include <algorithm>

#include "html/html_builders.h"
#include "html/html_text.h"
#include "ui/typed_values.h"

namespace playdex {

namespace {

THAlign TableAlign(int alignment) {
    return alignment == 1 ? THAlign::Right : alignment == 2 ? THAlign::Center : THAlign::Left;
}

// A row number as posted: digits only, within the list.
bool RowNumber(const std::string& text, int count, int& row) {
    // Nine digits give at most 999999999, which fits a 32-bit int, so the conversion cannot
    // overflow. Signs and blanks are refused too, and with an empty list even "0" fails because 0
    // < 0 is false.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    row = ParseInteger(text);
    return row < count;
}

}  // namespace

TListControl::TListControl(std::string name, bool multiSelect)
    : Name(std::move(name)), MultiSelect(multiSelect) {}

void TListControl::AddColumn(const std::string& caption, int alignment, int width) {
    Columns.push_back({caption, alignment, width});
}

TListControl::TItem& TListControl::AddItem(const std::string& caption) {
    // The reference returned points into the vector, so it may dangle after the next AddItem;
    // finish filling one item before adding another.
    Items.push_back({caption, {}, {}, false});
    return Items.back();
}

int TListControl::SelectedCount() const {
    return static_cast<int>(
        std::count_if(Items.begin(), Items.end(), [](const TItem& item) { return item.selected; }));
}

int TListControl::SelectedIndex() const {
    for (int i = 0; i < ItemCount(); ++i)
        if (Items[static_cast<std::size_t>(i)].selected) return i;
    return -1;
}

std::vector<int> TListControl::SelectedIndexes() const {
    std::vector<int> rows;
    for (int i = 0; i < ItemCount(); ++i)
        if (Items[static_cast<std::size_t>(i)].selected) rows.push_back(i);
    return rows;
}

void TListControl::SelectOnly(int index) {
    // No row has index -1, so that value clears every flag, as does any index past the end.
    for (int i = 0; i < ItemCount(); ++i) Items[static_cast<std::size_t>(i)].selected = i == index;
}

void TListControl::ReadSelection(const TFormFields& posted) {
    // Browsers post nothing for an unticked box, so the old flags have to go first or a cleared
    // choice would stay selected.
    SelectOnly(-1);
    for (const auto& [name, value] : posted.Pairs()) {
        if (name != Name) continue;
        int row = 0;
        // Skipping rather than stopping lets a later value count: with single selection and three
        // rows, "x", "7", "2", "0" selects row 2.
        if (!RowNumber(value, ItemCount(), row)) continue;
        Items[static_cast<std::size_t>(row)].selected = true;
        if (!MultiSelect) return;
    }
}

std::string TListControl::HTML() const {
    THTMLTable table;
    table.CellSpacing = 4;
    table.Centred = false;
    table.AddColumn("", THAlign::Center);
    for (const TColumn& column : Columns)
        table.AddColumn(HTMLEscape(column.caption), TableAlign(column.alignment));
    table.StartTableClass("listview");
    table.AddHeadings();
    const std::string name = HTMLEscape(Name);
    const char* type = MultiSelect ? "checkbox" : "radio";
    for (int i = 0; i < ItemCount(); ++i) {
        const TItem& item = Items[static_cast<std::size_t>(i)];
        // The id carries the row number, as in "ListItem_3", because all rows share one field
        // name; the label refers to it, so a click on the caption also picks the row.
        const std::string id = name + "_" + std::to_string(i);
        table.StartRow();
        table.AddItem(std::string("<input type=\"") + type + "\" name=\"" + name + "\" id=\"" + id +
                      "\" value=\"" + std::to_string(i) + "\"" + (item.selected ? " checked" : "") +
                      " />");
        table.StartItem();
        if (!item.image.empty()) table.AddImageFull(item.image, false, "", 16, 16);
        table.Append("<label for=\"" + id + "\">" + HTMLEscape(item.caption) + "</label>");
        table.EndItem();
        // Every row has a cell for each column, also when it has fewer sub-items.
        for (std::size_t column = 1; column < std::max<std::size_t>(Columns.size(), 1); ++column)
            table.AddItem(column - 1 < item.subItems.size() ? HTMLEscape(item.subItems[column - 1])
                                                            : std::string());
        table.EndRow();
    }
    table.EndTable();
    return table.GetText();
}

TListDialog::TListDialog(std::string title, bool multiSelect)
    : List("ListItem", multiSelect), FTitle(std::move(title)) {}

std::string TListDialog::Page() {
    THTMLDocument page;
    page.StartDoc();
    page.AddHead(HTMLEscape(FTitle));
    page.StartBody();
    page.StartForm();
    // This part goes in as markup, unlike the help text and message below, so an override has to
    // escape the values it inserts.
    page.Append(CriteriaHTML());
    if (!HelpText.empty()) page.AddParagraph(HTMLEscape(HelpText));
    if (!Message.empty()) page.Append("<p class=\"message\">" + HTMLEscape(Message) + "</p>");
    page.Append(List.HTML());
    page.Append("<p>");
    page.AddButton(OkButton);
    page.AddButton(CancelButton);
    page.Append("</p>");
    page.EndForm();
    page.EndBody();
    page.EndDoc();
    return page.GetText();
}

void TListDialog::Submit(const std::string& button, const TFormFields& fields) {
    // Cleared before the button is handled, so that a message set by ButtonPressed survives until
    // the next Page.
    Message.clear();
    List.ReadSelection(fields);
    if (button == CancelButton) {
        ModalResult = TModalResult::Cancel;
    } else if (button == OkButton) {
        // With nothing chosen ModalResult is left alone, and the next Page shows the request to
        // choose.
        if (List.SelectedCount() > 0)
            ModalResult = TModalResult::Ok;
        else
            Message = ChooseMessage;
    } else {
        ButtonPressed(button, fields);
    }
}

}  // namespace playdex
