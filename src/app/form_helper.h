#pragma once
// The main window's helper for its first activation and for files dropped on it. Dropped files
// arrive as uploads saved under generated names; the names the user knows them by come along for
// display and for the toy number a picture's name carries.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace playdex {

struct TDroppedFile {
    std::filesystem::path path;  // where the upload was saved
    std::string name;            // the file's own name, as the user dropped it
};

class TFormHelper {
  public:
    std::function<void()> OnIntitalActivation;
    std::function<void(const std::vector<TDroppedFile>& files)> OnFilesDropped;

    // Fires OnIntitalActivation on the first call only.
    void NoteActivation();
    // Names are trimmed and cut to 254 characters; nothing fires for an empty drop.
    void HandleDropFiles(std::vector<TDroppedFile> files);

  private:
    int activations_ = 0;
};

// What the window does with dropped files, by the lower-case extension of the first one.
enum class TDropKind { Ignore, Pictures, Unknown };
TDropKind DropKindOf(const std::vector<TDroppedFile>& files, std::string& extension);

}  // namespace playdex
