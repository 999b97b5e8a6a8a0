/*
 * Shows a form with two database types, the home folder and a network drive, and keeps what was
 * entered. Page fills its controls from databaseType and networkDrive, and Submit stores the sent
 * values back in them, so the entries survive when the page is built again.
 */
#include "screens/locate_database_dialog.h"

#include "base/program.h"
#include "html/form_fields.h"
#include "html/html_builders.h"
#include "html/html_text.h"

namespace playdex {

namespace {

// Submit compares the sent value with these texts, and the first is also the initial databaseType
// in the header. Change both places together, or the initial type matches neither choice.
const std::vector<std::string> DatabaseTypes = {"Database on this PC, used only by you",
                                                "Database on a network drive, shared by many"};

}  // namespace

std::string TfrmLocateDatabase::Page() {
    THTMLDocument page;
    page.StartDoc();
    page.AddHead(Title());
    page.StartBody();
    page.StartForm();
    page.AddHeading("Database type", 2);
    page.AddRadioList("DatabaseType", databaseType, DatabaseTypes);
    page.AddParagraph("Database location on your pc");
    // Submit does not read this field back. The path is escaped because it sits inside a quoted
    // attribute.
    page.Append("<input type=\"text\" name=\"Home\" size=\"60\" readonly value=\"" +
                HTMLEscape(Program().folders.home.string()) + "\"/>");
    page.AddParagraph("Network drive (a Playdex Database, *.abs)");
    page.AddTextEntrySize("NetworkDrive", HTMLEscape(networkDrive), 60, 255);
    page.Append("<br/><br/>");
    page.AddButton("Use this database");
    page.AddButton("Cancel");
    page.EndForm();
    page.EndBody();
    page.EndDoc();
    return page.GetText();
}

void TfrmLocateDatabase::Submit(const std::string& button, const TFormFields& fields) {
    // The choices are kept on the page but none of them switches the database.
    for (const auto& type : DatabaseTypes)
        if (fields.Value("DatabaseType") == type) databaseType = type;
    networkDrive = fields.Value("NetworkDrive");
    if (button == "Cancel") ModalResult = TModalResult::Cancel;
}

}  // namespace playdex
