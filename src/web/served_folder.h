#pragma once
// A folder whose files the program serves by name. A request never names a path: its name is
// looked up among the regular files found in the folder, so nothing outside it can be reached.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace playdex {

class TServedFolder {
  public:
    explicit TServedFolder(std::filesystem::path root) : root_(std::move(root)) {}
    // The file served under the name ("toolbar/back.png"), or nothing.
    std::optional<std::filesystem::path> Find(const std::string& name) const;
    // Serves another folder from now on (the settings may move the data folder).
    void SetRoot(std::filesystem::path root);

  private:
    void Scan() const;

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::filesystem::path> files_;
    mutable bool scanned_ = false;
};

// The content type for a file, by its extension.
std::string ContentTypeOf(const std::filesystem::path& file);

}  // namespace playdex
