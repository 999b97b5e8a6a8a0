/*
 * Holds the latest offered files in memory behind a mutex, so that one thread can offer a file and
 * another fetch it by the id in its address.
 */
#include "web/downloads.h"

#include <cstdio>

#include "web/security.h"

namespace playdex {

std::string TDownloads::Offer(std::string fileName, std::string content, std::string contentType) {
    TDownload file{RandomToken(12), std::move(fileName), std::move(contentType),
                   std::move(content)};
    std::string address = "/download?id=" + file.id;
    std::lock_guard lock(mutex_);
    // The newest goes to the back and the oldest leaves at the front: the 17th offer ends the
    // first one's address.
    files_.push_back(std::move(file));
    while (files_.size() > Kept) files_.pop_front();
    return address;
}

// Returns a copy, which stays valid when a later Offer drops the original.
std::optional<TDownload> TDownloads::Find(const std::string& id) const {
    std::lock_guard lock(mutex_);
    for (const auto& file : files_)
        if (file.id == id) return file;
    return std::nullopt;
}

std::string AttachmentHeader(const std::string& fileName) {
    std::string plain, encoded;
    // Works byte by byte: a UTF-8 "é" gives "__" in the plain name and "%C3%A9" in the encoded
    // one.
    for (unsigned char c : fileName) {
        bool safe = c >= 32 && c < 127 && c != '"' && c != '\\';
        plain += safe ? static_cast<char>(c) : '_';
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            encoded += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return "attachment; filename=\"" + plain + "\"; filename*=UTF-8''" + encoded;
}

}  // namespace playdex
