/*
 * Opens an archive held in memory through libzip and copies each entry out into strings, so tests
 * can compare names and contents without a file on disk. A failed open, entry lookup or read ends
 * in a std::runtime_error.
 */
#pragma once
// Reads back an archive the program made, with libzip's own reader and its consistency checks.
#include <zip.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace playdex::testing {

// The files of the archive in their order, as (name, content); throws when it is not one.
inline std::vector<std::pair<std::string, std::string>> ZipFiles(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads from bytes, which outlives the archive
    // here.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* opened =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!opened) {
        // A successful open takes the source over, so it is freed by hand only after a failed one.
        if (source) zip_source_free(source);
        // Copied before zip_error_fini, because the text belongs to the error.
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error("Not a ZIP archive: " + text);
    }
    zip_error_fini(&error);
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive(opened, zip_discard);
    std::vector<std::pair<std::string, std::string>> files;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        zip_file_t* file = zip_stat_index(archive.get(), index, 0, &stat) == 0
                               ? zip_fopen_index(archive.get(), index, 0)
                               : nullptr;
        if (!file) throw std::runtime_error("Cannot open a file of the archive");
        std::string content(static_cast<std::size_t>(stat.size), '\0');
        const zip_int64_t read = zip_fread(file, content.data(), stat.size);
        zip_fclose(file);
        // A failure gives -1 and a short read a smaller count, so both throw.
        if (read != static_cast<zip_int64_t>(stat.size))
            throw std::runtime_error(std::string("Cannot read ") + stat.name);
        files.emplace_back(stat.name, std::move(content));
    }
    return files;
}

}  // namespace playdex::testing
