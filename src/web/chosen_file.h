#pragma once
// A file the person chose in the open-file dialog, as the browser sent it: kept under a name the
// program made, in its uploads folder, until this object goes.
#include <filesystem>
#include <string>

namespace playdex {

class TChosenFile {
  public:
    TChosenFile(std::filesystem::path file, std::string name)
        : file_(std::move(file)), name_(std::move(name)) {}
    ~TChosenFile() {
        std::error_code ignored;
        if (!file_.empty()) std::filesystem::remove(file_, ignored);
    }
    TChosenFile(TChosenFile&& other) noexcept
        : file_(std::move(other.file_)), name_(std::move(other.name_)) {
        other.file_.clear();
    }
    TChosenFile& operator=(TChosenFile&&) = delete;
    TChosenFile(const TChosenFile&) = delete;
    TChosenFile& operator=(const TChosenFile&) = delete;

    // Where the program keeps it.
    const std::filesystem::path& File() const { return file_; }
    // The name it had on the person's computer.
    const std::string& Name() const { return name_; }

  private:
    std::filesystem::path file_;
    std::string name_;
};

}  // namespace playdex
