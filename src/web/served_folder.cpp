/*
 * Answers lookups by name from an index of the regular files below one root folder. The index is
 * built by the first lookup and built again when a name is missing from it, so a new file is found
 * without a restart. Changing the root empties the index, and one mutex covers it together with
 * the root.
 */
#include "web/served_folder.h"

#include "base/text.h"

#include <algorithm>
#include <cctype>

namespace playdex {

namespace fs = std::filesystem;

// The caller must hold mutex_. If the walk stops on an error, the entries found so far stay and
// the folder still counts as scanned.
void TServedFolder::Scan() const {
    files_.clear();
    std::error_code ec;
    fs::recursive_directory_iterator it(root_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // is_regular_file follows links, so links have to be sorted out first.
        if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
        files_[fs::relative(it->path(), root_, ec).generic_string()] = it->path();
    }
    scanned_ = true;
}

std::optional<fs::path> TServedFolder::Find(const std::string& name) const {
    std::lock_guard lock(mutex_);
    if (!scanned_) Scan();
    auto found = files_.find(name);
    if (found == files_.end()) {
        // Files may have been added since the last look (thumbnails, new pictures).
        Scan();
        found = files_.find(name);
        if (found == files_.end()) return std::nullopt;
    }
    return found->second;
}

void TServedFolder::SetRoot(fs::path root) {
    std::lock_guard lock(mutex_);
    root_ = std::move(root);
    files_.clear();
    scanned_ = false;
}

std::string ContentTypeOf(const fs::path& file) {
    const std::string ext = LowerCase(file.extension().string());
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".gif") return "image/gif";
    if (ext == ".svg") return "image/svg+xml";
    if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace playdex
