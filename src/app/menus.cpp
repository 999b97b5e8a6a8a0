#include "app/menus.h"

namespace playdex {

namespace {

using C = TMenuCommand;

TMenuItem Command(std::string id, std::string caption, C command) {
    TMenuItem item;
    item.id = std::move(id);
    item.caption = std::move(caption);
    item.command = command;
    return item;
}

TMenuItem Screen(std::string id, std::string caption, int code, bool push = false,
                 bool always = false) {
    TMenuItem item = Command(std::move(id), std::move(caption), C::Screen);
    item.code = code;
    item.push = push;
    item.always = always;
    return item;
}

TMenuItem Page(std::string id, std::string caption, std::string page) {
    TMenuItem item = Command(std::move(id), std::move(caption), C::Page);
    item.data = std::move(page);
    return item;
}

TMenuItem Hidden(TMenuItem item, bool enabled = true) {
    item.hidden = true;
    item.enabled = enabled;
    return item;
}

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

TToolButton Menu(std::string id, std::string caption, std::string icon, std::string hint,
                 std::vector<TMenuItem> items) {
    TToolButton button =
        Button(std::move(id), std::move(caption), std::move(icon), std::move(hint), C::None);
    button.items = std::move(items);
    return button;
}

TToolButton Separator(std::string id) {
    TToolButton button = Button(std::move(id), "", "", "", C::None);
    button.separator = true;
    return button;
}

}  // namespace

std::vector<TToolButton> MainMenu() {
    TMenuItem create = Screen("mnuToyCreate", "Create...", 8, false, true);
    create.shortcut = "F9";
    TMenuItem userGuide = Command("mnuUserGuide", "User Guide", C::HelpPage);
    userGuide.data = "index.html";
    TMenuItem functions = Command("mnuHelpFunctions", "Functions of Playdex", C::HelpPage);
    functions.data = "PlaydexFunctions.html";
    TMenuItem publishHelp = Command("mnuHelpPublish", "Publish your catalogue", C::HelpPage);
    publishHelp.data = "PublishCatalogue.html";
    TMenuItem pause = Command("mnuPause", "&Pause", C::Pause);
    pause.hint = "Close and reopen your database";
    TMenuItem editVisits = Command("mnuEditVisits", "Edit visits", C::PauseThenScreen);
    editVisits.code = 63;
    editVisits.push = true;
    TMenuItem makeVisits = Command("mnuMakeVisits", "Make visits from history", C::PauseThenScreen);
    makeVisits.code = 62;
    makeVisits.push = true;

    return {
        Button("mnuBack", "Back", "toolbar/back.png", "Back to previous page", C::Back),
        Button("mnuHome", "Home", "toolbar/home.png", "Return to the welcome page", C::Home),
        Separator("sepNavigation"),
        Menu(
            "butToys", "Toys", "toolbar/toys.png", "",
            {Screen("mnuToyView", "View...", 2), Screen("mnuToyCalendar", "View calendar", 27),
             create, Screen("mnuToyWriteOff", "Write off", 3),
             Screen("mnuToyRenumber", "Renumber", 4), Screen("mnuToyDelete", "Delete", 9),
             Screen("mnuToyList", "List", 5), Screen("mnuToyStockCheck", "Stock check report", 42),
             Screen("mnuToyInvoice", "Invoice report", 6),
             Screen("mnuToyAudit", "Written off audit report", 7),
             Command("mnuToyCatalogue", "Picture catalogue", C::PictureCatalogue),
             Screen("mnuToyLabels", "Print labels", 13), Screen("mnuToyReport", "Print report", 52),
             Screen("mnuToyHireCharge", "Change hire charge", 15),
             Screen("mnuCategoryList", "List categories", 86),
             Screen("mnuCategoryCreate", "Create category", 88),
             Screen("mnuToyDesignReports", "Design reports", 50),
             Screen("mnuToyExtraFields", "Extra fields", 72),
             Hidden(Command("mnuToyRecover", "Recover", C::None), false)}),
        Menu("butMembers", "&Members", "toolbar/members.png", "",
             {Screen("mnuMemberView", "View...", 16),
              Screen("mnuMemberCalendar", "View calendar", 26),
              Screen("mnuMemberCreate", "Create", 17, false, true),
              Screen("mnuChildCreate", "Create child...", 21, true),
              Screen("mnuMemberList", "List", 18), Screen("mnuMemberReport", "Print report", 53),
              Screen("mnuMemberLetters", "Print letters", 49),
              Screen("mnuMemberEditLetter", "Edit letter", 24),
              Screen("mnuMemberExport", "Export to file", 25),
              Screen("mnuFeeCreate", "Create Fee", 29),
              Screen("mnuFeeCollected", "List collected fees", 31),
              Screen("mnuFeeUnpaid", "List unpaid fees", 32),
              Screen("mnuMemberDesignReport", "Design report", 51),
              Screen("mnuMemberExtraFields", "Extra fields", 73)}),
        Menu("butToyLoan", "Loan", "toolbar/loan.png", "",
             {Screen("mnuLoanDue", "List toys due back this week", 40),
              Screen("mnuLoanOverdue", "List overdue toys", 39),
              Screen("mnuLoanOnLoan", "List toys on loan", 38),
              Screen("mnuLoanDates", "List for dates", 48),
              Screen("mnuLoanMember", "List for member...", 41),
              Screen("mnuLoanToy", "List for toy...", 46), Screen("mnuBookIn", "Book in", 44),
              Screen("mnuBookOut", "Book out", 43), Screen("mnuRebook", "Re-book", 47),
              Page("mnuReservations", "Reservations", "reservation")}),
        Menu("butHistory", "History", "toolbar/history.png", "",
             {Screen("mnuHistoryToy", "View for toy...", 35),
              Screen("mnuHistoryMember", "View for member...", 34),
              Screen("mnuHistoryList", "List history", 36), editVisits,
              Screen("mnuVisitsList", "List visits", 64)}),
        Menu("cmdStats", "Statistics", "toolbar/statistics.png", "",
             {Screen("mnuStatMostActive", "Most active members", 54),
              Screen("mnuStatLeastActive", "Least active members", 55),
              Screen("mnuStatMostPopular", "Most popular toys", 56),
              Screen("mnuStatLeastPopular", "Least popular toys in stock", 57),
              Screen("mnuStatFines", "Fines collected", 61),
              Screen("mnuStatHistory", "History (toys borrowed)", 60),
              Screen("mnuStatVisits", "Visits", 59),
              Screen("mnuStatChildAge", "Child age report", 22),
              Screen("mnuStatExtraField", "Extra field statistics report", 77),
              Screen("mnuStatExtraMany", "(many)", 78),
              Screen("mnuStatExtraHistory", "by history", 80),
              Screen("mnuStatExtraVisits", "by visits", 81),
              Screen("mnuStatExtraCompare", "Extra field comparison report", 79)}),
        Menu("butBranches", "Branches", "toolbar/branches.png", "",
             {Screen("mnuBranchList", "List ", 82, false, true),
              Screen("mnuBranchCreate", "Create", 84, false, true),
              Screen("mnuBranchCalendar", "View calendar", 28),
              Screen("mnuBranchMove", "Move branch to branch", 85),
              Hidden(Command("mnuBranchManage", "Manage branches...", C::None), false)}),
        Separator("sepTools"),
        Menu("butTools", "Tools", "toolbar/tools.png", "Maintenance tools",
             {Page("mnuBackup", "Backup data", "backup"),
              Screen("mnuProfile", "Profile database", 94), pause,
              Screen("mnuDeleteHistory", "Delete old history records", 37),
              Screen("mnuDeleteLeft", "Delete members who have left", 19),
              Screen("mnuDeleteWrittenOff", "Delete written off toys", 14), makeVisits,
              Screen("mnuSetExtraField", "Set Extra Field", 76),
              Hidden(Page("mnuTimings", "Database Timings", "timings")),
              Command("mnuThumbnails", "Toy thumbnails...", C::ThumbnailViewer),
              Command("mnuPrinterSetup", "Printer setup...", C::PrinterSetup),
              Screen("mnuOptions", "Options...", 90, true),
              Hidden(Command("mnuLocateDatabase", "Locate database...", C::LocateDatabase), false),
              Hidden(Command("mnuRecoverBackup", "Recover backup", C::None), false),
              Hidden(Command("mnuTest", "Test", C::None)),
              Hidden(Command("mnuImportData", "Import data...", C::None)),
              Hidden(Command("mnuImportOld", "Import old data...", C::Pause))}),
        Menu("mnuPublishCatalogue", "Publish", "toolbar/publish.png",
             "Publish your catalogue to the Web",
             {Command("mnuPublish", "Publish your catalogue...", C::PublishCatalogue),
              Command("mnuExportAtom", "Export toys to atom feed (.xml)", C::ExportAtom),
              Command("mnuExportCsv", "Export toys to spreadsheet (.csv)", C::ExportCsv)}),
        Button("butPrint", "Print", "toolbar/print.png",
               "Hold [Alt] and then click to print all pages", C::Print),
        Menu("butHelp", "Help", "toolbar/help.png", "",
             {userGuide, functions, publishHelp, Command("mnuNews", "Latest news...", C::OpenNews),
              Command("mnuUpgrade", "Check for upgrades...", C::OpenUpgrade),
              Page("mnuViewLog", "View log...", "viewlog"),
              Command("mnuLogs", "Logs...", C::ExploreLogs),
              Command("mnuErrorReports", "Error reports...", C::ExploreErrorReports),
              Page("mnuAbout", "About", "about")}),
        [] {
            TToolButton snap = Button("butSnap", "Snap", "", "", C::None);
            snap.hidden = true;
            return snap;
        }(),
    };
}

namespace {
void ReplaceFirst(std::string& text, const std::string& from, const std::string& to) {
    if (auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
}
}  // namespace

void ApplyVocabularyToMenu(std::vector<TToolButton>& toolbar, const std::string& toy,
                           const std::string& toys) {
    for (TToolButton& button : toolbar) {
        if (button.id == "butToys") button.caption = toys;
        bool renamed = button.id == "butToyLoan" || button.id == "butHistory" ||
                       button.id == "cmdStats" || button.id == "butTools" ||
                       button.id == "mnuPublishCatalogue";
        if (!renamed) continue;
        for (TMenuItem& item : button.items) {
            ReplaceFirst(item.caption, "toys", toys);
            ReplaceFirst(item.caption, "toy", toy);
            ReplaceFirst(item.caption, "Toy", toy);
        }
    }
}

}  // namespace playdex
