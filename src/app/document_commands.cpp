// The viewer's pop-up menu and what its items do with the page shown: copy, font, refresh, save,
// export of the last table, and the page source.
#include <exception>
#include <string>

#include "app/main_window.h"
#include "base/file_names.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/settings.h"
#include "base/status.h"
#include "html/html_text.h"
#include "html/table_export.h"
#include "screens/font_dialog.h"
#include "web/modal_loop.h"
#include "web/push_channel.h"
#include "web/viewer.h"

namespace playdex {

using nlohmann::json;

// Sends the state of the whole viewer menu in one piece, hidden items included. A caller changes
// viewerMenu_ first and then calls this.
void TfrmPlaydex::PublishViewerMenu() {
    json items = json::array();
    for (const TMenuItem& item : viewerMenu_) items.push_back(ItemState(item));
    push_.SetViewerMenu({{"id", ViewerMenuId}, {"items", items}});
}

// MenuCommand refuses hidden items, so clearing the flag here both lets the command run and, once
// published, shows the item.
void TfrmPlaydex::EnableShowXHTML() {
    for (TMenuItem& item : viewerMenu_)
        if (item.command == TMenuCommand::ShowXHTML) item.hidden = false;
    PublishViewerMenu();
}

// The selection lives in the browser, so the shell copies it before it sends the item; the
// program hears how that went ("copied", "empty" or "refused") and says so.
void TfrmPlaydex::CopyFromViewer(bool all, const std::string& outcome) {
    TBusyCursor busy(app_);
    if (all) app_.SetStatus("Copy to clipboard...");
    if (outcome == "copied") {
        if (!all) app_.SetHelp("Copied your choice to the clipboard");
    } else if (outcome == "refused") {
        app_.SetHelp("The browser did not let Playdex use the clipboard");
    } else {
        // An outcome of "empty" ends here, and so does a menu event that carried no "copy" value.
        app_.SetHelp("Nothing to copy");
    }
    if (all) app_.SetStatus("");
}

void TfrmPlaydex::ChooseFont() {
    TfrmChooseFont dialog(viewer_.DefFontName(), viewer_.DefFontSize());
    // Any answer but Ok leaves the viewer and the settings as they were.
    if (ShowModal(dialog) != TModalResult::Ok) return;
    viewer_.SetDefFontName(dialog.FontName());
    viewer_.SetDefFontSize(dialog.FontSize());
    if (const auto& user = Program().userConfig) {
        user->FontName = dialog.FontName();
        user->FontSizeScreen = dialog.FontSize();
        // By now the viewer and the settings in memory hold the new font, so a failed save is
        // logged and the choice still stands for this run.
        try {
            user->Save();
        } catch (const std::exception& e) {
            Logger().warn("Could not save the users choice of font and size");
            Logger().warn(e.what());
        }
    }
    ShowCurrentScreen();
}

void TfrmPlaydex::SaveDocument(bool withPictures) {
    TUI* screen = navigation_.Current();
    if (!screen) return;
    screen->saveToFile(SanitizeFileName(screen->DocumentTitle()) + ".html", withPictures);
}

void TfrmPlaydex::ExportDocumentTable() {
    TUI* screen = navigation_.Current();
    if (!screen) return;
    const std::string fileName = SanitizeFileName(screen->DocumentTitle()) + ".csv";
    // Kept outside the block below, so that the busy cursor has ended before the message box waits
    // for the user.
    std::string failure;
    {
        TBusyCursor busy(app_);
        app_.SetHelp("Exporting to " + fileName);
        try {
            // The table is read from the document as prepared for printing, so this has to come
            // before GetText.
            screen->PrepareForPrint();
            OfferDownload(fileName, exportTable(screen->Document.GetText()),
                          "text/csv; charset=utf-8");
        } catch (const ENestedException& e) {
            failure = e.Text();
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    if (!failure.empty()) {
        Logger().warn("Export of \"" + fileName + "\" failed: " + failure);
        ShowMessage(TMessageKind::Error,
                    "I could not write any data to " + fileName + " because " + failure);
    }
    app_.SetHelp("");
}

void TfrmPlaydex::ShowXHTML() {
    // The source replaces the page in the viewer alone. The screen's own Document is left as it
    // is, so the next ShowCurrentScreen brings the page back.
    viewer_.LoadTextAsPlain(SourceTagsOnLines(viewer_.DocumentSource()));
}

}  // namespace playdex
