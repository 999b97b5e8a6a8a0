#pragma once
// Files the program offers to the browser as downloads, kept for a short while under random ids.
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace playdex {

struct TDownload {
    std::string id;
    std::string fileName;
    std::string contentType;
    std::string content;
};

class TDownloads {
  public:
    static constexpr std::size_t Kept = 16;
    // Keeps the file and returns the address the browser fetches it from.
    std::string Offer(std::string fileName, std::string content, std::string contentType);
    std::optional<TDownload> Find(const std::string& id) const;

  private:
    mutable std::mutex mutex_;
    std::deque<TDownload> files_;
};

// The Content-Disposition value for a proposed file name; characters outside printable ASCII
// are carried in the RFC 5987 form.
std::string AttachmentHeader(const std::string& fileName);

}  // namespace playdex
