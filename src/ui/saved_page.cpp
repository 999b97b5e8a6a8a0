/*
 * Packs a page and the served pictures it shows into one archive. The first function scans the
 * HTML, cuts the folder address out of each reference the folder can resolve and collects the
 * files; the second packs that result. Picture contents are read only in the second step, so the
 * files must still exist then.
 */
#include "ui/saved_page.h"

#include <algorithm>
#include <set>

#include "base/file_helpers.h"
#include "base/html_escape.h"
#include "base/percent_encoding.h"
#include "base/text.h"
#include "base/zip_archive.h"
#include "html/html_text.h"
#include "web/served_folder.h"

namespace playdex {

TPageWithPictures PageWithPictures(std::string_view html, const TServedFolder& pictures) {
    static constexpr std::string_view attribute = "src=\"";
    TPageWithPictures result;
    std::set<std::string> missing;
    // The search ignores case by running on a lower-cased copy, but its offsets index the
    // original, so LowerCase must keep every byte in place.
    const std::string lower = LowerCase(html);
    std::size_t copied = 0;
    for (std::size_t at = lower.find(attribute); at != std::string::npos;
         at = lower.find(attribute, at + 1)) {
        const std::size_t value = at + attribute.size();
        if (html.substr(value, PicturesAddress.size()) != PicturesAddress) continue;
        const std::size_t nameStart = value + PicturesAddress.size();
        const std::size_t end = html.find('"', nameStart);
        if (end == std::string_view::npos) break;
        // HTML escaping is the outer layer, so it comes off before the percent encoding; a%20b.jpg
        // ends as "a b.jpg".
        const std::string name =
            PercentDecode(HTMLUnescape(html.substr(nameStart, end - nameStart)));
        // Each name is looked up in the folder once, however often the page shows it.
        if (missing.count(name)) continue;
        const bool known = std::any_of(result.pictures.begin(), result.pictures.end(),
                                       [&](const auto& picture) { return picture.first == name; });
        if (!known) {
            const std::optional<std::filesystem::path> file = pictures.Find(name);
            if (!file) {
                missing.insert(name);
                continue;
            }
            result.pictures.emplace_back(name, *file);
        }
        // The page keeps the name as it wrote it (escaped and encoded), now beside the page.
        result.page.append(html.substr(copied, value - copied));
        // Jumps over the address, which drops it from the output. A skipped reference leaves this
        // offset alone, so the next append carries it over unchanged.
        copied = nameStart;
    }
    result.page.append(html.substr(copied));
    return result;
}

std::string PageWithPicturesArchive(const TPageWithPictures& saved, const std::string& pageName) {
    TZipArchive archive;
    archive.Add(pageName, saved.page);
    for (const auto& [name, file] : saved.pictures)
        if (name != pageName) archive.Add(name, ReadFileContents(file));
    return archive.Bytes();
}

}  // namespace playdex
