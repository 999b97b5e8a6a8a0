#pragma once
// Where the program keeps its files. The program and user guide folders are read-only and ship
// beside the executable; everything else lives under the data folder.
#include <filesystem>
#include <string>

namespace playdex {

struct TFolders {
    std::filesystem::path program;        // folder of the executable
    std::filesystem::path programImages;  // program + "images"
    std::filesystem::path userGuide;      // program + "user guide"
    std::filesystem::path data;           // chosen at start-up
    std::filesystem::path home;           // data + "home"
    std::filesystem::path dataFiles;      // home + "data": the database file
    std::filesystem::path dataImages;     // home + "images": toy pictures and thumbnails
    std::filesystem::path backup;
    std::filesystem::path errorReports;
    std::filesystem::path config;
    std::filesystem::path logs;
    std::filesystem::path reports;
    std::filesystem::path letters;

    // Every folder named for the given program and data folders; nothing is created.
    static TFolders For(const std::filesystem::path& program, const std::filesystem::path& data);

    // Creates every data folder that is missing, readable by the user alone (mode 0700).
    void CreateDataFolders() const;

    // True when `path`, once made absolute and normal, lies inside one of the program's folders.
    bool IsInsideProgramFolders(const std::filesystem::path& path) const;
};

// Creates the folder and its missing parents with mode 0700: they hold personal data.
// Throws std::system_error when a folder cannot be made.
void MakePrivateFolder(const std::filesystem::path& folder);

// The local path of a "file://" link, decoded once; empty when it lies outside the program's
// folders.
std::string FileLinkToPath(const std::string& link);

// The folder's path as the user sees it, ending with a separator.
std::string FolderText(const std::filesystem::path& folder);
// The "file://" link that opens the folder on the desktop (FileLinkToPath reads it back).
std::string FolderLink(const std::filesystem::path& folder);

// The default data folder: $XDG_DATA_HOME (or ~/.local/share) + vendor folder + "Playdex".
std::filesystem::path DefaultDataFolder();

// Folder of the running executable.
std::filesystem::path ExecutableFolder();

}  // namespace playdex
