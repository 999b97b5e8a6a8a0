/*
 * Builds the tool bar with its drop-down menus, and the viewer's own menu, as plain data, and
 * swaps the word for toys in the captions. Small helpers each fill one kind of entry, and MainMenu
 * and ViewerMenu assemble these into fresh lists that the caller owns. Nothing here runs a
 * command: an entry carries only a command value and the data that goes with it.
 * ApplyVocabularyToMenu then edits a finished tool bar in place, finding its buttons by id, so an
 * id changed in MainMenu must be changed there too.
 */
#include "app/menus.h"

#include "ui/screen_codes.h"

namespace playdex {

namespace {

using C = TMenuCommand;

// The base of the other item helpers. It sets id, caption and command alone, so the remaining
// fields keep the defaults of TMenuItem until a caller fills them in.
TMenuItem Command(std::string id, std::string caption, C command) {
    TMenuItem item;
    item.id = std::move(id);
    item.caption = std::move(caption);
    item.command = command;
    return item;
}

// The two flags stand side by side and are both bool, so a swap compiles without a word. "Create
// child..." passes true alone and sets push, while "Create..." passes false, true and sets always.
TMenuItem Screen(std::string id, std::string caption, std::uint8_t code, bool push = false,
                 bool always = false) {
    TMenuItem item = Command(std::move(id), std::move(caption), C::Screen);
    // The code is eight bits wide, so a screen code has to lie within 0 to 255 to arrive here
    // unchanged.
    item.code = code;
    item.push = push;
    item.always = always;
    return item;
}

// The page is named by text and not by a screen code, so the name travels in data and code stays
// at its default. What data means depends on the command: "backup" under C::Page is a page name,
// "index.html" under C::HelpPage is a file.
TMenuItem Page(std::string id, std::string caption, std::string page) {
    TMenuItem item = Command(std::move(id), std::move(caption), C::Page);
    item.data = std::move(page);
    return item;
}

// Wraps an item that another helper has built, taking it by value and handing back the changed
// copy. Hidden and enabled are separate flags: an item made with false, such as "mnuToyRecover",
// needs both changed before it is shown and enabled, while "mnuTimings" needs only the first.
TMenuItem Hidden(TMenuItem item, bool enabled = true) {
    item.hidden = true;
    item.enabled = enabled;
    return item;
}

// The menus keep the groups of their items as the menu table gives them: each row that names
// several items is a group of its own, set off by a line.
TMenuItem Divider(std::string id) {
    // A divider is an item like the others in the list, so it takes a position and an id of its
    // own. The separator flag tells it apart, as an empty caption and C::None are not a mark by
    // themselves.
    TMenuItem item = Command(std::move(id), "", C::None);
    item.separator = true;
    return item;
}

// The four texts have the same type, so the compiler can't catch a wrong order: icon comes before
// hint here, and an empty text stands for none.
TToolButton Button(std::string id, std::string caption, std::string icon, std::string hint,
                   C command) {
    TToolButton button;
    button.id = std::move(id);
    button.caption = std::move(caption);
    button.hint = std::move(hint);
    button.icon = std::move(icon);
    button.command = command;
    return button;
}

// The button itself gets C::None, because the commands sit on its items. An entry therefore has
// either a command of its own, like "mnuHome", or a list of items, like "butToys".
TToolButton Menu(std::string id, std::string caption, std::string icon, std::string hint,
                 std::vector<TMenuItem> items) {
    TToolButton button =
        Button(std::move(id), std::move(caption), std::move(icon), std::move(hint), C::None);
    button.items = std::move(items);
    return button;
}

// The counterpart of Divider for the bar itself: it makes a TToolButton, which stands between
// buttons, where Divider makes a TMenuItem for use inside a menu.
TToolButton Separator(std::string id) {
    TToolButton button = Button(std::move(id), "", "", "", C::None);
    button.separator = true;
    return button;
}

}  // namespace

// Each call builds the whole bar anew, with the captions in their built-in wording and the flags
// in their starting state. Changes made to an earlier list are not carried over, so vocabulary and
// unhidden items have to be applied again to a new one.
std::vector<TToolButton> MainMenu() {
    using namespace ScreenCode;
    // Items that need a field the helpers don't take are prepared as locals first. The braces
    // below copy them into the list, so a field set after that point would not reach the menu.
    TMenuItem create = Screen("mnuToyCreate", "Create...", CreateToy, false, true);
    create.shortcut = "F9";
    TMenuItem userGuide = Command("mnuUserGuide", "User Guide", C::HelpPage);
    userGuide.data = "index.html";
    TMenuItem functions = Command("mnuHelpFunctions", "Functions of Playdex", C::HelpPage);
    functions.data = "PlaydexFunctions.html";
    TMenuItem publishHelp = Command("mnuHelpPublish", "Publish your catalogue", C::HelpPage);
    publishHelp.data = "PublishCatalogue.html";
    TMenuItem pause = Command("mnuPause", "&Pause", C::Pause);
    pause.hint = "Close and reopen your database";
    // Screen() would fix the command as C::Screen, so this item starts from Command() and sets
    // code and push by hand. Without the code line it would carry the default code instead of
    // EditVisits.
    TMenuItem editVisits = Command("mnuEditVisits", "Edit visits", C::PauseThenScreen);
    editVisits.code = EditVisits;
    editVisits.push = true;
    // Built like editVisits, but placed in the Tools menu, while editVisits goes under History.
    TMenuItem makeVisits = Command("mnuMakeVisits", "Make visits from history", C::PauseThenScreen);
    makeVisits.code = MakeVisitsFromHistory;
    makeVisits.push = true;

    return {
        Button("mnuBack", "Back", "toolbar/back.png", "Back to previous page", C::Back),
        Button("mnuHome", "Home", "toolbar/home.png", "Return to the welcome page", C::Home),
        Separator("sepNavigation"),
        Menu("butToys", "Toys", "toolbar/toys.png", "",
             {Screen("mnuToyView", "View...", ViewToy),
              Screen("mnuToyCalendar", "View calendar", ToyCalendar),
              create,
              Divider("sepToyChanges"),
              Screen("mnuToyWriteOff", "Write off", WriteOffToy),
              Screen("mnuToyRenumber", "Renumber", RenumberToy),
              Screen("mnuToyDelete", "Delete", DeleteToy),
              Divider("sepToyLists"),
              Screen("mnuToyList", "List", ToyList),
              Screen("mnuToyStockCheck", "Stock check report", StockCheck),
              Screen("mnuToyInvoice", "Invoice report", ToyInvoice),
              Screen("mnuToyAudit", "Written off audit report", WrittenOffAudit),
              Divider("sepToyCatalogue"),
              Command("mnuToyCatalogue", "Picture catalogue", C::PictureCatalogue),
              Divider("sepToyPrint"),
              Screen("mnuToyLabels", "Print labels", ToyLabels),
              Screen("mnuToyReport", "Print report", ToyReport),
              Screen("mnuToyHireCharge", "Change hire charge", HireCharge),
              Divider("sepCategories"),
              Screen("mnuCategoryList", "List categories", CategoryList),
              Screen("mnuCategoryCreate", "Create category", CreateCategory),
              Divider("sepToyDesign"),
              Screen("mnuToyDesignReports", "Design reports", DesignToyReports),
              Screen("mnuToyExtraFields", "Extra fields", ToyExtraFields),
              Hidden(Command("mnuToyRecover", "Recover", C::None), false)}),
        Menu("butMembers", "&Members", "toolbar/members.png", "",
             {Screen("mnuMemberView", "View...", ViewMember),
              Screen("mnuMemberCalendar", "View calendar", MemberCalendar),
              Divider("sepMemberCreate"),
              Screen("mnuMemberCreate", "Create", CreateMember, false, true),
              Screen("mnuChildCreate", "Create child...", CreateChild, true),
              Divider("sepMemberLists"), Screen("mnuMemberList", "List", MemberList),
              Screen("mnuMemberReport", "Print report", MemberReport),
              Screen("mnuMemberLetters", "Print letters", MemberLetters),
              Screen("mnuMemberEditLetter", "Edit letter", EditLetter),
              Screen("mnuMemberExport", "Export to file", ExportMembers), Divider("sepFees"),
              Screen("mnuFeeCreate", "Create Fee", CreateFee),
              Screen("mnuFeeCollected", "List collected fees", FeesCollected),
              Screen("mnuFeeUnpaid", "List unpaid fees", FeesUnpaid), Divider("sepMemberDesign"),
              Screen("mnuMemberDesignReport", "Design report", DesignMemberReport),
              Screen("mnuMemberExtraFields", "Extra fields", MemberExtraFields)}),
        Menu("butToyLoan", "Loan", "toolbar/loan.png", "",
             {Screen("mnuLoanDue", "List toys due back this week", ToysDueBack),
              Screen("mnuLoanOverdue", "List overdue toys", OverdueToys),
              Screen("mnuLoanOnLoan", "List toys on loan", ToysOnLoan),
              Screen("mnuLoanDates", "List for dates", LoansForDates), Divider("sepLoanLists"),
              Screen("mnuLoanMember", "List for member...", MemberLoans),
              Screen("mnuLoanToy", "List for toy...", ToyLoans), Divider("sepCirculation"),
              Screen("mnuBookIn", "Book in", BookIn), Screen("mnuBookOut", "Book out", BookOut),
              Screen("mnuRebook", "Re-book", Rebook), Divider("sepReservations"),
              Page("mnuReservations", "Reservations", "reservation")}),
        Menu("butHistory", "History", "toolbar/history.png", "",
             {Screen("mnuHistoryToy", "View for toy...", ToyHistory),
              Screen("mnuHistoryMember", "View for member...", MemberHistory),
              Screen("mnuHistoryList", "List history", HistoryList), Divider("sepVisits"),
              editVisits, Screen("mnuVisitsList", "List visits", VisitList)}),
        Menu(
            "cmdStats", "Statistics", "toolbar/statistics.png", "",
            {Screen("mnuStatMostActive", "Most active members", MostActiveMembers),
             Screen("mnuStatLeastActive", "Least active members", LeastActiveMembers),
             Screen("mnuStatMostPopular", "Most popular toys", MostPopularToys),
             Screen("mnuStatLeastPopular", "Least popular toys in stock", LeastPopularToys),
             Divider("sepStatBranches"), Screen("mnuStatFines", "Fines collected", FinesByBranch),
             Screen("mnuStatHistory", "History (toys borrowed)", HistoryByBranch),
             Screen("mnuStatVisits", "Visits", VisitsByBranch),
             Screen("mnuStatChildAge", "Child age report", ChildAgeReport),
             Divider("sepStatExtraFields"),
             Screen("mnuStatExtraField", "Extra field statistics report", ExtraFieldStats),
             Screen("mnuStatExtraMany", "(many)", ExtraFieldStatsMany),
             Screen("mnuStatExtraHistory", "by history", ExtraFieldStatsByHistory),
             Screen("mnuStatExtraVisits", "by visits", ExtraFieldStatsByVisits),
             Screen("mnuStatExtraCompare", "Extra field comparison report", ExtraFieldComparison)}),
        Menu("butBranches", "Branches", "toolbar/branches.png", "",
             {Screen("mnuBranchList", "List ", BranchList, false, true),
              Screen("mnuBranchCreate", "Create", CreateBranch, false, true),
              Divider("sepBranchCalendar"),
              Screen("mnuBranchCalendar", "View calendar", BranchCalendar),
              Screen("mnuBranchMove", "Move branch to branch", MoveBranch),
              Hidden(Command("mnuBranchManage", "Manage branches...", C::None), false)}),
        Separator("sepTools"),
        Menu("butTools", "Tools", "toolbar/tools.png", "Maintenance tools",
             {Page("mnuBackup", "Backup data", "backup"),
              Screen("mnuProfile", "Profile database", DatabaseProfile), pause,
              Divider("sepDeleteOld"),
              Screen("mnuDeleteHistory", "Delete old history records", DeleteOldHistory),
              Screen("mnuDeleteLeft", "Delete members who have left", DeleteMembersWhoLeft),
              Screen("mnuDeleteWrittenOff", "Delete written off toys", DeleteWrittenOffToys),
              Divider("sepToolsOther"), makeVisits,
              Screen("mnuSetExtraField", "Set Extra Field", SetExtraField),
              Hidden(Page("mnuTimings", "Database Timings", "timings")),
              Command("mnuThumbnails", "Toy thumbnails...", C::ThumbnailViewer),
              Command("mnuPrinterSetup", "Printer setup...", C::PrinterSetup),
              Screen("mnuOptions", "Options...", Options, true),
              Hidden(Command("mnuLocateDatabase", "Locate database...", C::LocateDatabase), false),
              Hidden(Command("mnuRecoverBackup", "Recover backup", C::None), false),
              Hidden(Command("mnuTest", "Test", C::None)),
              Hidden(Command("mnuImportData", "Import data...", C::None)),
              Hidden(Command("mnuImportOld", "Import old data...", C::Pause))}),
        Menu("mnuPublishCatalogue", "Publish", "toolbar/publish.png",
             "Publish your catalogue to the Web",
             {Command("mnuPublish", "Publish your catalogue...", C::PublishCatalogue),
              Divider("sepExports"),
              Command("mnuExportAtom", "Export toys to atom feed (.xml)", C::ExportAtom),
              Command("mnuExportCsv", "Export toys to spreadsheet (.csv)", C::ExportCsv)}),
        Button("butPrint", "Print", "toolbar/print.png",
               "Hold [Alt] and then click to print all pages", C::Print),
        Menu("butHelp", "Help", "toolbar/help.png", "",
             {userGuide, Divider("sepHelpPages"), functions, publishHelp, Divider("sepNews"),
              Command("mnuNews", "Latest news...", C::OpenNews),
              Command("mnuUpgrade", "Check for upgrades...", C::OpenUpgrade),
              Page("mnuViewLog", "View log...", "viewlog"), Divider("sepLogFolders"),
              Command("mnuLogs", "Logs...", C::ExploreLogs),
              Command("mnuErrorReports", "Error reports...", C::ExploreErrorReports),
              Divider("sepAbout"), Page("mnuAbout", "About", "about")}),
        [] {
            // Hidden() accepts only a TMenuItem, so the flag on this button is set by a lambda
            // that is called on the spot, which lets the button be finished inside the braced
            // list.
            TToolButton snap = Button("butSnap", "Snap", "", "", C::None);
            snap.hidden = true;
            return snap;
        }(),
    };
}

// This is a flat list of items without buttons, so ApplyVocabularyToMenu, which takes tool
// buttons, can't be applied to it and its captions keep their wording.
std::vector<TMenuItem> ViewerMenu() {
    TMenuItem copy = Command("mnuBrowserCopy", "&Copy selected text (Ctrl-C)", C::CopySelection);
    // Only the two copy items fill this field, each with its own word: "copy" for the selection
    // and "copyall" for the whole text.
    copy.browser = "copy";
    TMenuItem copyAll = Command("mnuBrowserCopyAll", "Copy &all (Ctrl-A Ctrl-C)", C::CopyAll);
    copyAll.browser = "copyall";
    TMenuItem withPictures = Command("mnuBrowserSavePictures", "Save document with &pictures...",
                                     C::SaveDocumentWithPictures);
    withPictures.hint = "This only works for toy picture catalogues";
    // The last two items start hidden but enabled, since Hidden() is called without its second
    // argument. Clearing the hidden flag is enough to offer "Show &XHTML".
    return {
        copy,
        copyAll,
        Command("mnuBrowserFont", "Choose &Font...", C::ChooseFont),
        Command("mnuBrowserRefresh", "&Refresh document (F5)", C::RefreshDocument),
        Command("mnuBrowserSave", "&Save document...", C::SaveDocument),
        withPictures,
        Command("mnuBrowserExport", "&Export data in document...", C::ExportTable),
        Hidden(Command("mnuBrowserXHTML", "Show &XHTML", C::ShowXHTML)),
        Hidden(Command("mnuBrowserLoad", "&Load document...", C::None)),
    };
}

namespace {
// The search is case-sensitive and replaces one occurrence at most; a text without the word is
// left alone. As it doesn't search again, a new word that contains the old one can't make it loop.
void ReplaceFirst(std::string& text, const std::string& from, const std::string& to) {
    if (auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
}
}  // namespace

// Expects captions as MainMenu made them, because the built-in words are what it looks for. Once
// "List overdue toys" has become "List overdue boxes", a second call with other words finds
// nothing to replace there, and only the "butToys" caption follows. Hints and ids stay as they
// are.
void ApplyVocabularyToMenu(std::vector<TToolButton>& toolbar, const std::string& toy,
                           const std::string& toys) {
    for (TToolButton& button : toolbar) {
        // This caption is set outright and not searched, so it takes the new word on repeated
        // calls as well.
        if (button.id == "butToys") button.caption = toys;
        // Names the menus whose item captions mention toys. "butToys" is not among them, as its
        // items say just "List" or "Delete" and leave the noun to the button.
        bool renamed = button.id == "butToyLoan" || button.id == "butHistory" ||
                       button.id == "cmdStats" || button.id == "butTools" ||
                       button.id == "mnuPublishCatalogue";
        if (!renamed) continue;
        for (TMenuItem& item : button.items) {
            // The plural must go first. With box and boxes, "List overdue toys" becomes "List
            // overdue boxes"; were the singular replaced first, it would turn into "List overdue
            // boxs" and the plural would no longer match.
            ReplaceFirst(item.caption, "toys", toys);
            ReplaceFirst(item.caption, "toy", toy);
            // Catches a capital at the start, as in "Toy thumbnails...", which the two searches
            // above pass over. The word goes in with the case it was given: box yields "box
            // thumbnails...".
            ReplaceFirst(item.caption, "Toy", toy);
        }
    }
}

}  // namespace playdex
