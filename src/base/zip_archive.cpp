#include "base/zip_archive.h"

#include <zip.h>

#include <cstdio>
#include <memory>

namespace playdex {

namespace {

struct TSourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct TArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using TSource = std::unique_ptr<zip_source_t, TSourceFree>;
using TArchive = std::unique_ptr<zip_t, TArchiveDiscard>;

// An error that libzip keeps with an archive or a source.
[[noreturn]] void Fail(const std::string& what, zip_error_t* error) {
    throw EZipError(what + ": " + zip_error_strerror(error));
}

// An error of our own, freed before throwing.
[[noreturn]] void FailWithOwn(const std::string& what, zip_error_t& error) {
    std::string text = what + ": " + zip_error_strerror(&error);
    zip_error_fini(&error);
    throw EZipError(text);
}

// The whole content of a buffer source.
std::string ContentOf(zip_source_t* source) {
    if (zip_source_open(source) < 0) Fail("Cannot read the archive", zip_source_error(source));
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const zip_int64_t got = zip_source_read(source, chunk, sizeof chunk);
        if (got < 0) {
            zip_source_close(source);
            Fail("Cannot read the archive", zip_source_error(source));
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    zip_source_close(source);
    return bytes;
}

}  // namespace

void TZipArchive::Add(std::string name, std::string content) {
    for (auto& file : files_) {
        if (file.first == name) {
            file.second = std::move(content);
            return;
        }
    }
    files_.emplace_back(std::move(name), std::move(content));
}

std::string TZipArchive::Bytes() const {
    if (files_.empty()) throw EZipError("An archive needs at least one file");
    zip_error_t error;
    zip_error_init(&error);
    TSource buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) FailWithOwn("Cannot make the archive", error);
    TArchive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive) FailWithOwn("Cannot make the archive", error);
    zip_error_fini(&error);
    // The archive owns the buffer now; one more reference keeps it readable after the close.
    zip_source_keep(buffer.get());
    for (const auto& [name, content] : files_) {
        // The contents outlive the archive, so libzip reads them where they are.
        TSource file(zip_source_buffer(archive.get(), content.data(), content.size(), 0));
        if (!file) Fail("Cannot add \"" + name + "\" to the archive", zip_get_error(archive.get()));
        if (zip_file_add(archive.get(), name.c_str(), file.get(),
                         ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0)
            Fail("Cannot add \"" + name + "\" to the archive", zip_get_error(archive.get()));
        file.release();  // now the archive's
    }
    if (zip_close(archive.get()) < 0)
        Fail("Cannot write the archive", zip_get_error(archive.get()));
    archive.release();  // zip_close freed it
    return ContentOf(buffer.get());
}

}  // namespace playdex
