/*
 * Checks the page and the button handling of the database dialog by calling Page() and Submit() in
 * turn, without a window. What was entered must reappear when the page is built again, and of the
 * two buttons pressed only Cancel sets a result.
 */
#include "screens/locate_database_dialog.h"

#include <gtest/gtest.h>

#include "base/program.h"
#include "html/form_fields.h"
#include "support/text_checks.h"

namespace playdex {
namespace {

using testing::Has;

TEST(LocateDatabaseDialog, ShowsTheChoicesAndOnlyCancelActs) {
    const auto saved = Program().folders.home;
    // The home folder is shared by the whole program, so the old value is put back at the end of
    // the test.
    Program().folders.home = "/data/Lendora/Playdex/home";
    TfrmLocateDatabase dialog;
    std::string page = dialog.Page();
    EXPECT_TRUE(Has(page, "Database on this PC, used only by you\" checked"));
    EXPECT_TRUE(Has(page, "Database on a network drive, shared by many"));
    EXPECT_TRUE(Has(page, "readonly value=\"/data/Lendora/Playdex/home\""));
    EXPECT_TRUE(Has(page, "Use this database"));

    TFormFields fields;
    fields.Add("DatabaseType", "Database on a network drive, shared by many");
    fields.Add("NetworkDrive", "/mnt/share/<Playdex>.abs");
    dialog.Submit("Use this database", fields);
    EXPECT_EQ(dialog.ModalResult, TModalResult::None);
    page = dialog.Page();
    EXPECT_TRUE(Has(page, "shared by many\" checked"));
    EXPECT_TRUE(Has(page, "/mnt/share/&lt;Playdex&gt;.abs"));

    dialog.Submit("Cancel", fields);
    EXPECT_EQ(dialog.ModalResult, TModalResult::Cancel);
    Program().folders.home = saved;
}

}  // namespace
}  // namespace playdex
