/*
 * Lets the user change the main settings on one form and writes them to the user and system
 * configs. GenerateDocument draws the form from the stored values; pressing Save sends the fields
 * through ReadForm, which keeps them in typed_ and fills messages_. With messages the form is
 * drawn again from typed_; without them Save copies typed_ into both configs, saves them, and the
 * home page is queued. Save parses the fields again without looking at the results, so it must run
 * only after ReadForm has returned true.
 */
#include "screens/options_ui.h"

#include <algorithm>
#include <charconv>

#include "base/logging.h"
#include "base/program.h"
#include "base/settings.h"
#include "base/status.h"
#include "domain/currency.h"
#include "domain/fines.h"
#include "html/html_builders.h"
#include "html/html_text.h"
#include "ui/error_pages.h"
#include "ui/navigation.h"

namespace playdex {

namespace {

const std::vector<std::string> Vocabularies = {"Toy Library", "Leisure Library"};
const std::vector<std::string> PrinterSizes = {"8", "9", "10", "11", "12", "14", "16"};
const std::vector<std::string> PictureSizes = {"10%", "15%", "20%", "25%", "30%", "35%"};

// Takes the whole text as one decimal number: it is trimmed, then parsing must reach the end. " 14
// " gives 14, while "14a", empty text and a number too big for int are refused. value may have
// been written even when the answer is false, as with "14a", so it means nothing unless the answer
// is true.
bool WholeNumber(const std::string& text, int& value) {
    std::string trimmed = Trim(text);
    auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return ec == std::errc() && end == trimmed.data() + trimmed.size() && !trimmed.empty();
}

bool Offered(const std::vector<std::string>& choices, const std::string& value) {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

void SectionRow(THTMLTable& table, const std::string& name) {
    table.StartRow();
    table.Append("<TD ALIGN=\"LEFT\" COLSPAN=\"4\"><BIG><B><FONT COLOR=\"#003366\">" + name +
                 "</FONT></B></BIG><hr></td>");
    table.EndRow();
}

}  // namespace

bool TOptionsUI::Init(std::uint8_t) {
    return true;
}

// Has, rather than a test for empty text, keeps an entry the user cleared from springing back to
// the stored value when the form is shown again.
std::string TOptionsUI::Shown(const std::string& field, const std::string& stored) const {
    return typed_.Has(field) ? typed_.Value(field) : stored;
}

void TOptionsUI::GenerateDocument() {
    const TUserConfig& user = *Program().userConfig;
    const TPlaydexConfig& system = *Program().systemConfig;
    const TVocabulary& words = *Program().vocabulary;
    // A browser sends nothing for an unticked check box, so Shown would wrongly fall back to the
    // stored value. Hence checked asks whether a form was submitted at all: after that only "on"
    // counts as ticked, before it the stored value does.
    bool retyped = !typed_.Pairs().empty();
    auto checked = [&](const std::string& field, bool stored) {
        return retyped ? typed_.Value(field) == "on" : stored;
    };
    // Writes into the cell that is still open, so it must be called before EndItem; a field
    // without a message adds nothing.
    auto message = [&](THTMLTable& table, const std::string& field) {
        if (auto found = messages_.find(field); found != messages_.end())
            table.AddTextWithStyle(HTMLEscape(found->second), 2);
    };

    Document.Clear();
    Document.Append("<html>");
    Document.AddHead("Playdex Configuration");
    Document.Append("<BODY>");
    Document.Append(AppHeader(""));
    Document.StartForm();

    THTMLForm table;
    table.AddRecordColumns(4);
    table.StartTable();
    auto label = [&](const std::string& text) {
        table.StartRow();
        table.AddItem(HTMLEscape(text));
    };
    auto wideCell = [&] { table.StartItemSpan(0, 3); };

    SectionRow(table, "Customise");
    label("Name of your organisation");
    wideCell();
    table.AddTextEntrySize("OrgName", HTMLEscape(Shown("OrgName", user.TitleBar)), 50, 128);
    table.EndItem();
    table.EndRow();
    label("Work with " + words.Branches);
    wideCell();
    table.AddCheckBox("Branches", checked("Branches", system.Branch));
    table.Append(
        "&nbsp;<i>(This allows you to mark members and stock as belonging to different "
        "parts of your organisation)</i>");
    table.EndItem();
    table.EndRow();
    label("Default currency");
    wideCell();
    table.AddComboBox("Currency", HTMLEscape(Shown("Currency", user.DefaultCurrency)),
                      CurrencyCodes());
    message(table, "Currency");
    table.EndItem();
    table.EndRow();
    label("Vocabulary");
    table.StartItem();
    table.AddComboBox("VOCAB", HTMLEscape(Shown("VOCAB", system.Vocabulary)), Vocabularies);
    message(table, "VOCAB");
    table.EndItem();
    table.StartItemSpan(0, 2);
    table.Append("&nbsp;<i>(Restart Playdex if you change this)</i>");
    table.EndItem();
    table.EndRow();

    SectionRow(table, "Loans");
    label("Days on loan");
    wideCell();
    table.AddTextEntry("DaysOnLoan",
                       HTMLEscape(Shown("DaysOnLoan", std::to_string(user.DaysOnLoan))), 3);
    message(table, "DaysOnLoan");
    table.EndItem();
    table.EndRow();
    label("Type of fine");
    wideCell();
    // FineType is an index taken from the config, clamped so that it cannot run outside the names:
    // with four names, -1 shows the first and 9 the last.
    std::string fineName = FineTypeNames()[static_cast<std::size_t>(
        std::clamp(user.FineType, 0, static_cast<int>(FineTypeNames().size()) - 1))];
    table.AddComboBox("FineType", HTMLEscape(Shown("FineType", fineName)), FineTypeNames());
    message(table, "FineType");
    table.EndItem();
    table.EndRow();
    label("Fixed amount");
    wideCell();
    table.AddTextEntry("FineAmount", HTMLEscape(Shown("FineAmount", AmountText(user.FineAmount))),
                       6);
    table.Append(
        " <I>You only need to enter a value here if your type of fine contains 'fixed "
        "amount')</I>");
    message(table, "FineAmount");
    table.EndItem();
    table.EndRow();

    SectionRow(table, "Presentation");
    label("Printer font size");
    table.StartItem();
    table.AddComboBox("FontSizePrinter",
                      HTMLEscape(Shown("FontSizePrinter", std::to_string(user.FontSizePrinter))),
                      PrinterSizes);
    message(table, "FontSizePrinter");
    table.EndItem();
    table.StartItemSpan(0, 3);
    table.Append(
        "<span class=\"hint\">(To change screen font and size, right-click the mouse and "
        "choose Font...</span>");
    table.EndItem();
    table.EndRow();
    label("Underline links");
    wideCell();
    table.AddCheckBox("Underline", checked("Underline", user.UnderlineLinks));
    table.EndItem();
    table.EndRow();
    label("Show pictures for " + words.Toys);
    wideCell();
    table.AddCheckBox("ToyPic", checked("ToyPic", user.ToyPictures));
    table.EndItem();
    table.EndRow();
    label("Preview size of " + words.Toys + " pictures");
    wideCell();
    // The setting is a bare number but the choices carry a percent sign, so 20 becomes "20%" to
    // match one of them. ReadForm and Save take the sign off again.
    table.AddComboBox(
        "Picture size",
        HTMLEscape(Shown("Picture size", std::to_string(user.SizeOfToyImagePercent) + "%")),
        PictureSizes);
    message(table, "Picture size");
    table.EndItem();
    table.EndRow();
    label("Show images on menu bar");
    wideCell();
    table.AddCheckBox("MenuBar", checked("MenuBar", user.ShowMenuIcons));
    table.Append(" <i>You must restart Playdex for this to take effect</i>");
    table.EndItem();
    table.EndRow();

    table.StartRow();
    table.StartItemSpan(0, 4);
    table.AddButton("Save");
    table.Append("&nbsp;&nbsp;");
    table.AddButton("Cancel");
    table.EndItem();
    table.EndRow();
    table.EndTable();
    Document.AddForm(table);
    Document.EndForm();
    Document.Append("</BODY>");
    Document.Append("</html>");
}

// Keeps the fields before judging them, so a refused form can be shown as typed, and gathers the
// messages of all refused fields instead of stopping at the first. The organisation name and the
// check boxes are not judged.
bool TOptionsUI::ReadForm(const TFormFields& pairs) {
    typed_ = pairs;
    messages_.clear();
    int number = 0;
    if (!Offered(FineTypeNames(), pairs.Value("FineType")))
        messages_["FineType"] = "Please choose one of the types of fine";
    if (!Offered(CurrencyCodes(), pairs.Value("Currency")))
        messages_["Currency"] = "Please choose one of the currencies";
    if (!Offered(Vocabularies, pairs.Value("VOCAB")))
        messages_["VOCAB"] = "Please choose one of the vocabularies";
    // The parse is tested first, so the range is applied only to a number really read. 0 and 998
    // pass; -1 and 999 parse but are refused.
    if (!WholeNumber(pairs.Value("DaysOnLoan"), number) || number < 0 || number >= 999)
        messages_["DaysOnLoan"] = "Please type a whole number of days from 0 to 998";
    if (!WholeNumber(pairs.Value("FontSizePrinter"), number))
        messages_["FontSizePrinter"] = "Please choose a font size";
    std::string picture = pairs.Value("Picture size");
    // Drops the last character, the percent sign of the choices, before parsing: "25%" gives 25,
    // and "%" alone leaves empty text, which is refused. The empty test comes first because size()
    // - 1 would wrap round.
    if (picture.empty() || !WholeNumber(picture.substr(0, picture.size() - 1), number))
        messages_["Picture size"] = "Please choose a picture size";
    long long amount = 0;
    // The limits are in the scaled units that ParseAmount yields, not in whole currency; both ends
    // of the range are accepted.
    if (!ParseAmount(pairs.Value("FineAmount"), amount) || amount < 0 ||
        amount > 9999 * AmountScale + 9900)
        messages_["FineAmount"] = "Please type an amount from 0 to 9999.99";
    return messages_.empty();
}

// Changes and saves the user settings first. If user.Save throws, system is neither changed nor
// saved and ConfigChanged is not called; ProcessForm catches the exception.
void TOptionsUI::Save() {
    TUserConfig& user = *Program().userConfig;
    TPlaydexConfig& system = *Program().systemConfig;
    // The fine type is stored as the position of its name: the third name gives 2. ReadForm has
    // made sure the name is in the list, otherwise position would be the end. Reordering
    // FineTypeNames would change the meaning of numbers already saved.
    auto position =
        std::find(FineTypeNames().begin(), FineTypeNames().end(), typed_.Value("FineType"));
    user.FineType = static_cast<int>(position - FineTypeNames().begin());
    user.UnderlineLinks = typed_.Value("Underline") == "on";
    user.ShowMenuIcons = typed_.Value("MenuBar") == "on";
    user.ToyPictures = typed_.Value("ToyPic") == "on";
    // No entry on the form sets this; each save turns it off.
    user.Backgrounds = false;
    WholeNumber(typed_.Value("FontSizePrinter"), user.FontSizePrinter);
    std::string picture = typed_.Value("Picture size");
    WholeNumber(picture.substr(0, picture.size() - 1), user.SizeOfToyImagePercent);
    user.TitleBar = Trim(typed_.Value("OrgName")).substr(0, 128);
    user.DefaultCurrency = typed_.Value("Currency").substr(0, 3);
    WholeNumber(typed_.Value("DaysOnLoan"), user.DaysOnLoan);
    long long amount = 0;
    ParseAmount(typed_.Value("FineAmount"), amount);
    user.FineAmount = amount;
    // The same checks as when the file is read, so a saved value loads unchanged.
    user.Validate();
    user.Save();
    system.Branch = typed_.Value("Branches") == "on";
    system.Vocabulary = typed_.Value("VOCAB");
    system.Save();
    // Comes after both configs are saved, so whatever reacts to the change finds the new values.
    Host().App().ConfigChanged();
    ApplyFineSettings();
}

void TOptionsUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    if (button == "Cancel") {
        Host().Navigation().QueueHome();
    } else if (button == "Save") {
        if (!ReadForm(pairs)) {
            GenerateDocument();
            return;
        }
        try {
            Save();
            Host().Navigation().QueueHome();
        } catch (const std::exception& e) {
            // The page says what went wrong; nothing moves on to the welcome page.
            Logger().error(e);
            WriteErrorPage(2, "Trying to save your user settings.", Document, ExceptionText(e));
        }
    } else {
        TUI::ProcessForm(button, pairs);
    }
}

}  // namespace playdex
