/*
 * Builds the table of toys a member has on loan. MemberGallery runs the "#MEMBERGALLERY" statement
 * for the member number and hands each row to AddLoanCell, which draws one cell and asks
 * DueOrFineHTML for its last line of text. Rows of the table are opened and closed by the running
 * count of loans, so the count has to grow by one per cell. An exception while reading or drawing
 * replaces the whole table with one sentence.
 */
#include "screens/member_gallery.h"

#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "db/database.h"
#include "db/statement.h"
#include "domain/fines.h"
#include "domain/currency.h"
#include "domain/toy_number.h"
#include "html/html_builders.h"
#include "ui/summary_html.h"

namespace playdex {

namespace {

constexpr int CellsPerRow = 5;
constexpr int PictureSize = 64;

// The fine the rule asks today, or the due date, red and bold once it has passed.
std::string DueOrFineHTML(TDateTime dueBack, std::int64_t hireCharge) {
    TFine& fine = FineRule();
    if (fine.FinesInUse()) {
        // The rule is shared: every value it counts with is set here.
        fine.AsOf = Today();
        fine.HireCharge = hireCharge;
        fine.SetDueBack(dueBack);
        const std::int64_t amount = fine.Amount();
        // A fine of zero falls through to the due date below.
        if (amount > 0)
            return "<font size=\"-1\" color=\"660000\"><b>(" + AmountText(amount) + " fine)" +
                   "</b>" + "</font>";
    }
    const std::string due = "<small>Due " + ShortDate(dueBack) + "</small>";
    // The comparison is strict, so a toy due today is still shown plain and turns red tomorrow.
    if (DateOf(dueBack) < DateOf(Today())) return "<font color=\"660000\"><b>" + due + "</b></font>";
    return due;
}

void AddLoanCell(const TStatement& row, THTMLTable& table) {
    TToyNumber number;
    number.SetStoredText(row.FieldByName("ToyNum").AsString());
    // A loan whose toy is gone still shows the number it was lent under.
    const std::string shown =
        HTMLEscape(number.Valid() ? number.UserText() : row.FieldByName("ToyNum").AsString());
    table.StartItemAlign(THAlign::Center, TVAlign::Top);
    if (PicturesShown()) {
        // A number that does not parse has no picture to look up and gets toy.png instead.
        const std::string picture = number.Valid() ? ToyPictureURL(number, true) : std::string();
        if (!picture.empty()) {
            table.AddLink("toyimg://" + shown, "<img src=\"" + HTMLEscape(picture) +
                                                   "\" width=\"64\" height=\"64\" border=\"0\" />");
        } else {
            table.AddImageSized("toy.png", false, PictureSize, PictureSize);
        }
    }
    table.AddLink("toy://" + shown, "<br/>" + shown + "<br/>");
    table.Append("<small>" + HTMLEscape(row.FieldByName("Name").AsString()) + "</small>" + "<br/>");
    table.Append(DueOrFineHTML(row.FieldByName("DueBack").AsDateTime(),
                               row.FieldByName("HireCharge").AsCurrency()));
    // Has to be paired with PrintOn below, or the cells that follow would be left out of print
    // too.
    table.PrintOff();
    table.Append(" ");
    table.StartLink("bookin://" + shown);
    table.AddImageSized("bookin.png", false, 16, 16);
    table.EndLink();
    table.PrintOn();
    table.EndItem();
}

}  // namespace

TMemberGallery MemberGallery(int memberNumber) {
    TMemberGallery gallery;
    THTMLTable table;
    try {
        TQueryPtr loans = QueryLibrary().getQueryWithParameters("#MEMBERGALLERY", {memberNumber});
        loans->Open();
        table.StartTable();
        for (loans->First(); !loans->Eof(); loans->Next()) {
            // True at counts 0, 5, 10: the full row is closed, except before the first cell, and a
            // new one opened.
            if (gallery.count % CellsPerRow == 0) {
                if (gallery.count > 0) table.EndRow();
                table.StartRow();
            }
            AddLoanCell(*loans, table);
            ++gallery.count;
        }
        if (gallery.count > 0) {
            // Fills up the last row: 7 loans leave 7 % 5 = 2, so cells 2, 3 and 4 are added; 10
            // loans leave 0 and add none.
            for (int cell = gallery.count % CellsPerRow; cell != 0 && cell < CellsPerRow; ++cell)
                table.AddItem("&nbsp;");
            table.EndRow();
        }
        table.EndTable();
    } catch (const std::exception& e) {
        Logger().error(e);
        // Loans may have been counted before the exception, so the count is set back along with
        // dropping the half-built table.
        gallery.count = 0;
        gallery.failed = true;
        gallery.html = "<b>There was an error when listing " +
                       HTMLEscape(Program().vocabulary->Toys) + " on loan</b>";
        return gallery;
    }
    if (gallery.count > 0) gallery.html = table.GetText();
    return gallery;
}

}  // namespace playdex
