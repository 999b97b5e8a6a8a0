/*
 * Shows one toy as a page or an edit form and carries out what the user asks of it: moving to a
 * neighbour, duplicating, deleting, recovering and changing its picture. Init and InitFor choose
 * the record, and GenerateDocument then shows a message page or leaves the work to TUIObject.
 * ShowView and ShowEdit lay out the same record, and ReadForm takes the edited values back by the
 * field names ShowEdit gave them. ReadForm also fills FieldErrors and Typed, so refused text is
 * kept apart from the toy's own values.
 */
#include "screens/toy_page_ui.h"

#include <filesystem>
#include <optional>
#include <tuple>
#include <vector>

#include "base/comma_text.h"
#include "base/html_escape.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/status.h"
#include "base/text.h"
#include "domain/branches.h"
#include "domain/currency.h"
#include "domain/fines.h"
#include "domain/loan.h"
#include "domain/member.h"
#include "domain/money.h"
#include "domain/toy_changes.h"
#include "domain/user_notices.h"
#include "images/picture_codec.h"
#include "images/toy_pictures.h"
#include "screens/choose_toy_number_dialog.h"
#include "screens/find_dialogs.h"
#include "ui/error_pages.h"
#include "ui/extra_field_html.h"
#include "ui/navigation.h"
#include "ui/screen_pages.h"
#include "ui/summary_html.h"
#include "ui/typed_values.h"

namespace playdex {

namespace {

// The category of the last new toy, offered first next time; kept in the screen memory too.
std::string& LastCategory() {
    // Built on the first call, so it cannot be used before it is constructed. It is returned by
    // reference because StartNewToy assigns through it.
    static std::string category;
    return category;
}

// Ties a form field to the toy's amount and currency through member pointers, so one loop can
// serve all the money fields.
struct TMoneyField {
    const char* name;
    const char* label;  // as the save messages name it
    std::int64_t TToy::*amount;
    std::string TToy::*code;
};

// Each name must match the one ShowEdit gives to AddMoneyEntry: ReadForm looks up the name for the
// amount and the name plus "Cur" for the currency, such as Price and PriceCur.
const TMoneyField MoneyFields[] = {
    {"Price", "The Price", &TToy::Price, &TToy::PriceCur},
    {"DiscountPrice", "The Discount Price", &TToy::DiscountPrice, &TToy::DiscountPriceCur},
    {"HireCharge", "The Hire Charge", &TToy::HireCharge, &TToy::HireChargeCur},
    {"MaintenanceCost", "The Maintenance Cost", &TToy::MaintenanceCost,
     &TToy::MaintenanceCostCur},
};

std::string AcquiredChoices() {
    std::vector<std::string> names;
    // Keeps the text before the "="; a line without one is kept whole, because find then returns
    // npos and substr takes everything.
    for (const auto& line : HowAcquiredChoices()) names.push_back(line.substr(0, line.find('=')));
    return CommaText(names);
}

}  // namespace

// The record must be a TToy from the start, since RecordTitle casts it without a check.
TViewToyUI::TViewToyUI() {
    Record = std::make_unique<TToy>();
}

// Returns true on every path; how it went is left in State, FNoNumber and FMissingNumber for the
// page to act on.
bool TViewToyUI::Init(std::uint8_t code) {
    if (code == ScreenCode::CreateToy) {
        StartNewToy();
        return true;
    }
    TToyNumber number;
    if (!FindToy(Host(), number) || !number.Valid()) {
        // A cancelled search and an invalid number end the same way, with no record opened.
        State = TObjectState::Cancelled;
        return true;
    }
    // Keeps the number as the user writes it, so that GenerateDocument can name the toy that was
    // not found.
    if (!Toy().Open(number)) FMissingNumber = number.UserText();
    return true;
}

// The data is a toy number in the user's form. A create code ignores it and goes through the
// number dialog as Init does.
bool TViewToyUI::InitFor(std::uint8_t code, const std::string& data) {
    if (code == ScreenCode::CreateToy) return Init(code);
    TToyNumber number;
    number.SetUserText(data);
    // A number that is not a toy number opens nothing: the page says there is no such record.
    if (number.Valid()) Toy().Open(number);
    return true;
}

// The number is settled before any form is shown. State becomes New only at the end, so giving up
// in the dialog leaves it untouched.
void TViewToyUI::StartNewToy() {
    TToyNumber number;
    const std::string last = ReadMemory("Category", LastCategory());
    if (!ChooseToyNumber(Host(), number, last)) {
        // No categories, or the dialog was cancelled: a category is made first.
        FNoNumber = true;
        Host().Navigation().QueueScreen(ScreenCode::CreateCategory, "");
        return;
    }
    // Taken from the number finally chosen, not from the category offered, because the user may
    // have picked another.
    LastCategory() = number.CategoryCode();
    WriteMemory("Category", LastCategory());
    TToy& toy = Toy();
    // The old record is closed before the number and money fields are filled in, so closing cannot
    // undo them.
    toy.Close();
    toy.Number = number;
    const std::string currency = DefaultCurrencyCode();
    // Each amount starts at zero in the default currency, so the form opens with a complete pair
    // for every money field.
    for (const auto& field : MoneyFields) {
        toy.*field.amount = 0;
        toy.*field.code = currency;
    }
    State = TObjectState::New;
}

// Turns the word of a clicked link into the screen to show next. Recovering does its work here and
// then asks for the toy page again, whether the user agreed or not; words not handled here go to
// the base class.
std::uint8_t TViewToyUI::ClickAction(const std::string& word) {
    if (word == "recover") {
        const TVocabulary& words = *Program().vocabulary;
        // The record is tested first, so the question is not asked when there is no toy to
        // recover.
        if (Record->Exists &&
            Host().App().AskUser("Are you sure you want to recover this " + words.Toy +
                                 " - it will no longer be Written Off?"))
            Toy().Recover();
        return ScreenCode::ViewToy;
    }
    if (word == "history") return ScreenCode::ToyHistory;
    if (word == "loan") return ScreenCode::ToyLoans;
    return TUIObject::ClickAction(word);
}

// Page keys work only on the view page of an existing toy, so they cannot carry the user away from
// a form being filled in. False means the key did nothing here.
bool TViewToyUI::KeyPress(int key) {
    if (State != TObjectState::View || !Record->Exists) return false;
    if (key == KeyPageDown) return Move(true);
    if (key == KeyPageUp) return Move(false);
    return false;
}

// Opens the neighbouring toy in this same object and redraws the page. At either end of the
// numbers it returns false and leaves the page alone; it returns true after an error page too,
// because the document has changed.
bool TViewToyUI::Move(bool next) {
    // A copy, because Open below works on the very record this number comes from.
    const TToyNumber current = Toy().Number;
    const std::string stored =
        next ? TToy::NextToyNumber(current) : TToy::PreviousToyNumber(current);
    if (stored.empty()) return false;
    TToyNumber number;
    // The neighbour arrives in stored form, not in the form a user types, hence SetStoredText.
    number.SetStoredText(stored);
    if (!Toy().Open(number)) {
        WriteErrorPage(1, next ? "Moving to the next toy" : "Moving to the previous toy",
                       Document);
        return true;
    }
    GenerateDocument();
    return true;
}

// The two special cases come first and return, so the base class builds a page only when neither
// applies.
void TViewToyUI::GenerateDocument() {
    const TVocabulary& words = *Program().vocabulary;
    // Fills the short time until the category screen queued by StartNewToy takes over.
    if (FNoNumber) {
        Document.Clear();
        MessagePage(Document, "Please wait...", "cancel.png");
        return;
    }
    if (!FMissingNumber.empty()) {
        MessagePage(Document, HTMLEscape("There is no " + words.Toy + " " + FMissingNumber),
                    "cancel.png");
        return;
    }
    TUIObject::GenerateDocument();
}

// Takes the three buttons that belong to the view page and lets the base class have the rest, such
// as Edit, Save and Cancel. Each needs a stored toy in view state, so the same button name sent
// from another state falls through to the base class.
void TViewToyUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    if (button == "Duplicate" && State == TObjectState::View && Record->Exists) {
        Duplicate();
        return;
    }
    if (button == "Add Picture" && State == TObjectState::View && Record->Exists) {
        AddPicture();
        return;
    }
    if (button == "Delete Picture" && State == TObjectState::View && Record->Exists) {
        DeletePicture();
        return;
    }
    TUIObject::ProcessForm(button, pairs);
}

// Offers a proposed number that the user may change. Cancelling leaves the page as it is, and a
// failed copy is logged and shown as an error page.
void TViewToyUI::Duplicate() {
    TToyNumber number = ProposedDuplicateNumber(Toy().Number);
    if (!ChooseToyNumber(Host(), number, Toy().Number.CategoryCode())) return;
    try {
        DuplicateToy(Toy(), number);
    } catch (const std::exception& e) {
        Logger().error(e);
        WriteErrorPage(2, "Cannot create new toy", Document, ExceptionText(e));
        return;
    }
    // Reached only when DuplicateToy did not throw, so the new toy's page is not opened for a copy
    // that failed.
    Host().Navigation().QueueScreen(ScreenCode::ViewToy, number.UserText());
}

std::string TViewToyUI::RecordTitle() const {
    return static_cast<const TToy&>(*Record).Number.UserText();
}

// Only the view state gets the paging hint; both new and edited toys get the form hint.
void TViewToyUI::BeforeTable() {
    Document.Append(AppHeader(""));
    if (State == TObjectState::View)
        StatusText = "Use [PgUp] and [PgDn] to move between records.";
    else
        StatusText = "Fill in the form and click [Save].";
}

// Adds one row that says whether the toy is out and offers the matching action. A toy on loan gets
// a second row with the borrower, the due date and a fine if one is owed.
void TViewToyUI::AddOnLoanRows(THTMLTable& table) {
    const TVocabulary& words = *Program().vocabulary;
    TToy& toy = Toy();
    const std::string number = HTMLEscape(toy.Number.UserText());
    TLoan loan;
    // The result decides both rows, and the opened loan supplies the member number and due date
    // used below.
    const bool onLoan = loan.Open(toy.Number.StoredText());
    table.StartRow();
    table.StartItemCol(1, 5, "ccccff", TVAlign::Middle, THAlign::Left);
    if (onLoan) {
        table.StartLink("bookin://" + number);
        table.AddImage("bookin.png", false);
        table.EndLink();
        table.Append("<b> This " + HTMLEscape(words.Toy) + " is on loan " + "</b>");
        // Both branches open the PrintOff section and the single PrintOn after them closes it, so
        // the sentence stays outside it and the links inside. A new branch must open it too.
        table.PrintOff();
        table.Append(" (");
        table.AddLink("bookin://" + number, "Book in");
    } else {
        table.Append("<b>This " + HTMLEscape(words.Toy) + " is not on loan " + "</b>");
        table.PrintOff();
        table.Append(" (");
        table.AddLink("bookout://" + number, "Book out");
    }
    table.Append(", ");
    table.AddLink("history://" + number, "View history");
    table.Append(", ");
    table.AddLink("calendartoy://" + number, "View calendar");
    table.Append(")");
    table.PrintOn();
    table.EndItem();
    table.EndRow();
    if (!onLoan) return;
    table.StartRow();
    table.StartItemSpan(1, 5);
    TMember member;
    // If the member cannot be opened only the summary is left out; the due date still shows.
    if (member.OpenByNumber(loan.MemNum)) table.Append(MemberSummaryHTML(member));
    table.Append("<small>Due " + HTMLEscape(loan.DueText()));
    // The rule is held by reference and works from what is set on it, so the date, hire charge and
    // due date all go in before Amount is asked for.
    TFine& fine = FineRule();
    if (fine.FinesInUse()) {
        fine.AsOf = Today();
        fine.HireCharge = toy.HireCharge;
        fine.SetDueBack(loan.DueBack);
        const std::int64_t amount = fine.Amount();
        // Nothing is shown for a zero amount, so a loan that owes nothing carries just its due
        // date.
        if (amount > 0)
            table.Append("&nbsp;<font color=\"660000\"><b>(" + AmountText(amount) + " fine)" +
                         "</b>" + "</font>");
    }
    table.Append("</small>");
    table.EndItem();
    table.EndRow();
}

// Leaves both the document's form and the table open. The caller must end the table, add it to the
// document and then end the form, in that order, as ShowView and ShowEdit do.
THTMLForm TViewToyUI::StartToyTable(int columns) {
    Document.AddHeading(
        HTMLEscape(Program().vocabulary->Toy) + " " + HTMLEscape(Toy().Number.UserText()), 2);
    Document.StartForm();
    THTMLForm table;
    // Label and value, label and value, and on the view page the picture.
    table.AddRecordColumns(columns);
    table.StartTable();
    return table;
}

// Builds the read-only page in five columns: four for labels and values, the fifth for the
// picture. Rows beside the picture fill four columns, and rows below it may use all five.
void TViewToyUI::ShowView() {
    const TVocabulary& words = *Program().vocabulary;
    TToy& toy = Toy();
    const std::string number = HTMLEscape(toy.Number.UserText());
    THTMLForm table = StartToyTable(5);

    table.StartRow();
    table.AddLabel("<b>Number</b>");
    table.AddItem(number);
    if (BranchesInUse()) {
        table.StartItem();
        table.Append("<b>" + HTMLEscape(words.Branch) + " </b>");
        // "Base" is shown as plain text; other branch codes link to their branch.
        if (toy.Branch == "Base")
            table.Append(HTMLEscape(toy.Branch));
        else
            table.AddLink("branch://" + HTMLEscape(toy.Branch), HTMLEscape(toy.Branch));
        table.EndItem();
    } else {
        table.AddItem("");
    }
    table.AddItem("");
    // Must be the last cell of this first row: it reaches down the fifth column past the rows that
    // follow.
    AddPictureCell(table);
    table.EndRow();

    table.StartRow();
    table.AddLabel("Name");
    // One label column and a span of three make four, which leaves the fifth free for the picture.
    table.AddItemSpan(HTMLEscape(toy.Name), 1, 3);
    table.EndRow();
    table.StartRow();
    table.AddItemSpan("&nbsp;", 1, 4);
    table.EndRow();
    table.StartRow();
    table.AddLabel("Manufacturer");
    table.AddItemSpan(HTMLEscape(toy.Manufacturer), 1, 3);
    table.EndRow();
    table.StartRow();
    table.AddLabel("Acquired from");
    table.AddItemSpan(HTMLEscape(toy.AcquiredFrom), 1, 3);
    table.EndRow();
    table.StartRow();
    table.AddItemSpan("&nbsp;", 1, 4);
    table.EndRow();

    table.StartRow();
    table.AddLabel("Cost price");
    table.AddItem(AmountText(toy.Price));
    table.AddLabel("Discount price");
    table.AddItem(AmountText(toy.DiscountPrice));
    table.EndRow();

    table.StartRow();
    table.AddLabel("Date acquired");
    table.AddItem(ShortDate(toy.DateAcquired));
    table.AddLabel("How acquired");
    table.AddItem(HTMLEscape(HowAcquiredName(toy.HowAcquired)));
    table.EndRow();

    // This row and the notes row are optional, and AddPictureCell repeats both conditions to count
    // its rows. Change a condition in both places.
    if (toy.WrittenOff) {
        table.StartRow();
        table.StartItemAlign(THAlign::Right, TVAlign::Top);
        table.AddImage("toy written off.png", false);
        table.Append("&nbsp;<b><font color=\"600000\">Date written off</font></b>");
        table.EndItem();
        table.StartItem();
        // The date itself is the recover link, which ClickAction answers with a question before
        // anything changes.
        table.AddLink("recover://" + number, ShortDate(toy.DateWrittenOff()));
        table.EndItem();
        table.AddItemSpan("", 1, 2);
        table.EndRow();
    }

    const std::string notes = ToyNotes(toy);
    if (!Trim(notes).empty()) {
        table.StartRow();
        table.AddLabel("Notes");
        // Written as a raw cell to carry the notesfield class, so the text has to be escaped here.
        table.Append("<td class=\"notesfield\" colspan=\"3\">" + HTMLEscapeLines(notes) +
                     "</td>");
        table.EndRow();
    }

    table.StartRow();
    table.AddLabel("Hire Charge");
    table.AddItem(AmountText(toy.HireCharge));
    table.AddLabel("Maintenance price");
    table.AddItem(AmountText(toy.MaintenanceCost));
    table.EndRow();

    // These come after the hire charge row, where the picture ends, so their number does not
    // affect its height.
    ExtraFieldViewHTML(toy, table);

    table.PrintOff();
    table.StartRow();
    table.AddItem("");
    // One empty cell and a span of four fill all five columns, since this row lies below the
    // picture.
    table.StartItemSpan(1, 4);
    table.AddButton("Edit");
    table.AddButton("Delete");
    table.AddButton("Duplicate");
    if (PicturesShown()) table.AddButton("Add Picture");
    table.EndItem();
    table.EndRow();
    table.PrintOn();

    AddOnLoanRows(table);

    // Visible moves between toys, as [PgUp] and [PgDn] make them.
    const std::string previous = TToy::PreviousToyNumber(toy.Number);
    const std::string next = TToy::NextToyNumber(toy.Number);
    // A toy with no neighbour on either side gets no row at all.
    if (!previous.empty() || !next.empty()) {
        table.PrintOff();
        table.StartRow();
        table.StartItemSpan(1, 5);
        TToyNumber other;
        if (!previous.empty()) {
            other.SetStoredText(previous);
            table.AddLink("toy://" + HTMLEscape(other.UserText()),
                          "&lt;&lt; Previous (" + HTMLEscape(other.UserText()) + ")");
        }
        // The bar appears only between two links, not beside a single one at the first or last
        // toy.
        if (!previous.empty() && !next.empty()) table.Append(" | ");
        if (!next.empty()) {
            other.SetStoredText(next);
            table.AddLink("toy://" + HTMLEscape(other.UserText()),
                          "Next (" + HTMLEscape(other.UserText()) + ") &gt;&gt;");
        }
        table.EndItem();
        table.EndRow();
        table.PrintOn();
    }
    table.EndTable();
    Document.AddForm(table);
    Document.EndForm();
}

// Adds nothing when pictures are off or the toy has none; the first row then simply ends after
// four cells.
void TViewToyUI::AddPictureCell(THTMLForm& table) {
    if (!PicturesShown()) return;
    TToy& toy = Toy();
    const std::string picture = ToyPictureURL(toy.Number, false);
    if (picture.empty()) return;
    // The picture stands beside the rows from the number down to the hire charge.
    const int rows = 9 + (toy.WrittenOff ? 1 : 0) + (Trim(ToyNotes(toy)).empty() ? 0 : 1);
    // Multiplying before dividing keeps a whole-number percentage from rounding down to zero: a
    // screen 1280 wide at 25 percent gives 320.
    const int width = Host().App().ScreenWidth * Program().userConfig->SizeOfToyImagePercent / 100;
    const std::string number = HTMLEscape(toy.Number.UserText());
    // The nine fixed rows are number, name, spacer, manufacturer, acquired from, spacer, prices,
    // acquisition and hire charge. A written off toy with notes has 11. A row added to ShowView
    // within that stretch must be counted here, or the cells beside the picture shift.
    table.Append("<td rowspan=\"" + std::to_string(rows) + "\" valign=\"top\" align=\"center\">");
    // Only the width is given, so the browser keeps the picture's proportions.
    table.AddLink("toyimg://" + number, "<img src=\"" + HTMLEscape(picture) + "\" width=\"" +
                                            std::to_string(width) + "\" border=\"0\" />");
    table.PrintOff();
    table.Append("<br/><center><SMALL>Click to enlarge</SMALL><br/>");
    table.AddButton("Delete Picture");
    table.Append("</center>");
    table.PrintOn();
    table.Append("</td>");
}

// The page is rebuilt on every path, after a cancelled choice and a failure as well as after a new
// picture.
void TViewToyUI::AddPicture() {
    std::optional<TChosenFile> chosen =
        Host().ChooseFile("Choose the image of your toy", ".jpg,.jpeg");
    if (chosen) {
        try {
            ApplyPictureToToy(chosen->File(), Toy().Number.UserText());
            Logger().info(Toy().Number.UserText() + " - new picture from " + chosen->Name());
        } catch (const EPictureError& e) {
            // A picture refused as unusable is a warning with its reason; other failures go to the
            // handler below as errors. Handlers are tried in order, so the specific one stays
            // first.
            Logger().warn(e.Text());
            ShowUserMessage(TMessageKind::Warning,
                            "The picture \"" + chosen->Name() + "\" cannot be used. " + e.Text() + ".");
        } catch (const std::exception& e) {
            Logger().error(e);
            ShowUserMessage(TMessageKind::Error,
                            "The picture \"" + chosen->Name() + "\" could not be saved. " + e.what());
        }
    }
    GenerateDocument();
}

// Nothing is touched until the user agrees and a picture file has been found. The full picture and
// its thumbnail share one key and go together.
void TViewToyUI::DeletePicture() {
    if (!Host().App().AskUser("Are you sure that you want to delete this picture?")) return;
    TToy& toy = Toy();
    const std::filesystem::path picture = ToyPictureFile(toy.Number, false);
    if (picture.empty()) {
        WriteErrorPage(1, "Cannot find a picture to delete called \"" + picture.string() + "\"",
                       Document);
        return;
    }
    ShowWaitPage(Host());
    const std::string key = PictureKey(toy.Number);
    // Both files are logged before the attempt, so the log names them even if removing them fails.
    for (const auto& file : {PictureFileOfKey(key), ThumbnailFileOfKey(key)})
        Logger().info(toy.Number.UserText() + " - deleting picture " + file.string());
    // RecyclePictures gets this to fill in, and the message below uses it to name the file.
    std::filesystem::path failed;
    if (!RecyclePictures(key, failed))
        Host().ShowErrorMessage(1, "There was an error whilst trying to send " + failed.string() +
                                       " to the recycle bin.  The picture will be deleted instead.");
    // Replaces the wait page, so it must run after a failure too.
    GenerateDocument();
}

// Puts the amount and its currency box in one cell. Only the amount goes through EntryText,
// because ReadForm can refuse an amount but settles the currency without an error.
void TViewToyUI::AddMoneyEntry(THTMLForm& form, const std::string& name, std::int64_t amount,
                               const std::string& code) const {
    form.StartItem();
    form.AddTextEntrySize(name, HTMLEscape(EntryText(name, AmountText(amount))), 9, 0);
    form.Append(" ");
    form.AddComboBox(name + "Cur", HTMLEscape(KnownCurrencyCode(code)), CurrencyCodes());
    form.EndItem();
}

// Uses four columns, as the form has no picture. The field names are the ones ReadForm looks up,
// so a name must be changed in both.
void TViewToyUI::ShowEdit() {
    const TVocabulary& words = *Program().vocabulary;
    TToy& toy = Toy();
    const std::string number = HTMLEscape(toy.Number.UserText());
    THTMLForm form = StartToyTable(4);

    form.StartRow();
    form.AddLabel("Number");
    form.AddItem(number);
    if (BranchesInUse()) {
        form.AddItem("<b>" + HTMLEscape(words.Branch) + " </b>");
        form.StartItem();
        // Present only when branches are in use, the same condition under which ReadForm reads it.
        form.AddComboBox("Branch", HTMLEscape(EntryText("Branch", toy.Branch)),
                         HTMLEscapeAll(BranchCodes()));
        form.EndItem();
    } else {
        form.AddItemSpan("", 1, 2);
    }
    form.EndRow();

    form.StartRow();
    form.AddLabel("Name");
    form.StartItemSpan(1, 3);
    form.AddTextEntrySize("Name", HTMLEscape(EntryText("Name", toy.Name)), 50,
                          toy.FieldWidth("Name"), true);
    form.EndItem();
    form.EndRow();
    form.StartRow();
    form.AddItemSpan("&nbsp;", 1, 4);
    form.EndRow();
    // The first entry spells out the tuple type so that the second can be plain braces. The name
    // serves both as the form field and as the key for the column width.
    for (const auto& [name, label, value] :
         {std::tuple<std::string, std::string, std::string>{"Manufacturer", "Manufacturer",
                                                            toy.Manufacturer},
          {"AcquiredFrom", "Acquired from", toy.AcquiredFrom}}) {
        form.StartRow();
        form.AddLabel(label);
        form.StartItemSpan(1, 3);
        const int width = toy.FieldWidth(name);
        form.AddTextEntrySize(name, HTMLEscape(EntryText(name, value)), width, width);
        form.EndItem();
        form.EndRow();
    }

    form.StartRow();
    form.AddLabel("Cost price");
    AddMoneyEntry(form, "Price", toy.Price, toy.PriceCur);
    form.AddLabel("Discount price");
    AddMoneyEntry(form, "DiscountPrice", toy.DiscountPrice, toy.DiscountPriceCur);
    form.EndRow();

    form.StartRow();
    form.AddLabel("Date acquired");
    form.StartItem();
    form.AddTextEntrySize("DateAcquired",
                          HTMLEscape(EntryText("DateAcquired", ShortDate(toy.DateAcquired))), 10,
                          10);
    form.EndItem();
    form.AddLabel("How acquired");
    form.StartItem();
    // Shows names rather than stored codes; ReadForm turns the chosen name back into its code.
    form.AddComboBoxComma("HowAcquired", HTMLEscape(HowAcquiredName(toy.HowAcquired)),
                          AcquiredChoices());
    form.EndItem();
    form.EndRow();

    // ReadForm reads this date under the same condition, so a toy in use is not asked for one.
    if (toy.WrittenOff) {
        form.StartRow();
        form.AddLabel("<b><font color=\"600000\">Date written off</font></b>");
        form.StartItem();
        form.AddTextEntrySize(
            "DateWrittenOff",
            HTMLEscape(EntryText("DateWrittenOff", ShortDate(toy.DateWrittenOff()))), 10, 10);
        form.EndItem();
        form.AddItemSpan("", 1, 2);
        form.EndRow();
    }

    form.StartRow();
    form.AddLabel("Notes");
    form.StartItemSpan(1, 3);
    form.AddMemoEntry("Notes", HTMLEscape(EntryText("Notes", ToyNotes(toy))), 5, 50);
    form.EndItem();
    form.EndRow();

    // The "Toy" argument must be the same one ReadForm gives to ExtraFieldsFromForm.
    ExtraFieldEditHTML("Toy", toy, form);

    form.StartRow();
    form.AddLabel("Hire Charge");
    AddMoneyEntry(form, "HireCharge", toy.HireCharge, toy.HireChargeCur);
    form.AddLabel("Maintenance price");
    AddMoneyEntry(form, "MaintenanceCost", toy.MaintenanceCost, toy.MaintenanceCostCur);
    form.EndRow();

    form.AddButtonRow({"Save", "Cancel"}, 3);
    AddFieldErrorsRow(form, 3);
    form.EndTable();
    Document.AddForm(form);
    Document.EndForm();
}

// Copies each acceptable value into the toy and collects a message for each refused one, so the
// user sees all the mistakes together. The toy may therefore be partly changed when this returns
// false.
bool TViewToyUI::ReadForm(const TFormFields& pairs) {
    const TVocabulary& words = *Program().vocabulary;
    TToy& toy = Toy();
    // Cleared together, or messages and refused text from an earlier attempt would return with
    // this one.
    FieldErrors.clear();
    Typed.clear();
    auto value = [&](const std::string& name) { return pairs.Value(name); };
    // Texts too long for their columns are refused here rather than by the save.
    TakeText(pairs, "Name", "Name", toy.Name);
    // An empty name is reported only if the name is not already in Typed, so one mistake does not
    // give two messages.
    if (Trim(toy.Name).empty() && !Typed.count("Name"))
        FieldErrors.push_back("The " + words.Toy + " must have a name");
    TakeText(pairs, "Manufacturer", "Manufacturer", toy.Manufacturer);
    TakeText(pairs, "AcquiredFrom", "Acquired from", toy.AcquiredFrom);

    TDateTime date;
    if (ParseDateText(Trim(value("DateAcquired")), date)) {
        toy.DateAcquired = date;
    } else {
        FieldErrors.push_back("The Date Acquired must be dd/mm/yyyy");
        // The toy keeps its old date, while the text is kept exactly as typed, without trimming.
        Typed["DateAcquired"] = value("DateAcquired");
    }

    for (const auto& field : MoneyFields) {
        const std::string typed = value(field.name);
        // The currency is stored even when the amount beside it is refused.
        toy.*field.code = KnownCurrencyCode(value(std::string(field.name) + "Cur"));
        // Parsed into a local first, so a refused text leaves the toy's amount as it was.
        long long amount = 0;
        if (ParseAmount(Trim(typed), amount)) {
            toy.*field.amount = amount;
        } else {
            FieldErrors.push_back(std::string(field.label) +
                                  " must be an amount like 100.50 and not \"" + typed + "\"");
            Typed[field.name] = typed;
        }
    }

    const std::string how = HowAcquiredCode(value("HowAcquired"));
    // A name with no code leaves the old value in place and raises no error.
    if (!how.empty()) toy.HowAcquired = how;

    if (toy.WrittenOff) {
        if (ParseDateText(Trim(value("DateWrittenOff")), date)) {
            toy.SetDateWrittenOff(date);
        } else {
            FieldErrors.push_back("The Date Written Off must be dd/mm/yyyy");
            Typed["DateWrittenOff"] = value("DateWrittenOff");
        }
    }

    if (BranchesInUse() && pairs.Has("Branch")) {
        const std::string branch = value("Branch");
        bool known = false;
        // Only a code from the current list is accepted; with any other the toy keeps its branch
        // and no message is given.
        for (const auto& code : BranchCodes()) known = known || code == branch;
        if (known) toy.Branch = branch;
    }

    SetToyNotes(toy, value("Notes"));
    // Each refusal is a ready message, and a single one is enough to make the result false.
    for (const auto& refused : ExtraFieldsFromForm(pairs, "Toy", toy))
        FieldErrors.push_back(refused);
    return FieldErrors.empty();
}

// A borrower of 0 means that nobody has the toy. The reason is filled in only when the answer is
// false.
bool TViewToyUI::CanDelete(std::string& reason) {
    if (ToyBorrower(Toy().Number) != 0) {
        reason = "You cannot delete this " + Program().vocabulary->Toy + " because it is on loan.";
        return false;
    }
    return true;
}

bool TViewToyUI::DoDelete() {
    try {
        DeleteToy(Toy());
        // Runs only after DeleteToy has returned without throwing, so a failed delete does not
        // reach the pictures. The number is read from the record after the delete, so it must
        // still be there.
        ForgetPicturesOfDeletedToys({Toy().Number});
        return true;
    } catch (const std::exception& e) {
        Logger().error(e);
        return false;
    }
}

}  // namespace playdex
