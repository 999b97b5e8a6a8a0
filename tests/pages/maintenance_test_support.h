/*
 * SetUp saves the program's folders, points them into the test's temporary folder and moves the
 * database made by the base class to the file that DatabaseFileName gives; TearDown puts the saved
 * folders back.
 */
#pragma once
// Page tests with the program's folders in a temporary place and the database at its usual
// file there, so backups, sizes and folders are real files.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/folders.h"
#include "base/program.h"
#include "db/database_file.h"
#include "pages/pages_test_support.h"

namespace playdex::testing {

class MaintenancePagesTest : public PagesTest {
  protected:
    void SetUp() override {
        PagesTest::SetUp();
        FSaved = Program().folders;
        Program().folders = TFolders::For(folder / "program", folder / "data");
        for (const auto* each : {&Program().folders.dataFiles, &Program().folders.backup,
                                 &Program().folders.dataImages})
            std::filesystem::create_directories(*each);
        TSqliteDatabase& connection = Components().ABSDatabase;
        const std::filesystem::path made = connection.FileName();
        // The connection is closed before the rename and opened again only under the new name, so
        // it never holds on to the old path.
        connection.Close();
        std::filesystem::rename(made, DatabaseFileName());
        connection.SetFileName(DatabaseFileName());
        connection.Open();
    }
    void TearDown() override {
        PagesTest::TearDown();
        Program().folders = FSaved;
    }

    std::vector<std::string> Backups() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Program().folders.backup))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to give tests a
        // stable result.
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    TFolders FSaved;
};

}  // namespace playdex::testing
