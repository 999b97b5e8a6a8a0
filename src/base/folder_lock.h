#pragma once
// The lock that makes one program the owner of a data folder. It is held for the program's life
// and let go by the system when the program ends in any way, so a crash never leaves it behind.
#include <filesystem>

namespace playdex {

class TFolderLock {
  public:
    // Tries to take the lock of the file, made readable by the user alone when missing.
    explicit TFolderLock(const std::filesystem::path& lockFile);
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    // False when another program holds the lock.
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace playdex
