/*
 * Stores the named values of one request in a list that keeps the order of first use. Writers go
 * through a find-or-add step and readers through a search that adds nothing. Objects given to the
 * context are held in a separate list, while entries carry plain pointers, so owned and shared
 * objects are read in the same way.
 */
#include "framework/context.h"

#include "base/text.h"
#include "html/html_text.h"

namespace playdex {

const TContext::TEntry* TContext::locate(std::string_view name) const {
    for (const auto& entry : FEntries)
        if (SameText(entry.name, name)) return &entry;
    return nullptr;
}

// The reference is good until the next new name, since growing the vector may move the entries.
// The first spelling is kept: after "Title", putting "title" changes the value under "Title".
TContext::TEntry& TContext::entryFor(std::string_view name) {
    for (auto& entry : FEntries)
        if (SameText(entry.name, name)) return entry;
    FEntries.push_back({std::string(name), {}, nullptr});
    return FEntries.back();
}

void TContext::put(std::string_view name, std::string_view value) {
    try {
        entryFor(name).value = std::string(value);
    } catch (...) {
        throw EPutContextException(
            "Cannot put \"" + std::string(name) + "\"=\"" + std::string(value) + "\" into context",
            std::current_exception());
    }
}

TFrameworkObject& TContext::putObject(std::string_view name,
                                      std::unique_ptr<TFrameworkObject> object) {
    if (!object)
        throw EPutContextException("Cannot put object into context name \"" + std::string(name) +
                                   "\"");
    try {
        TFrameworkObject& kept = *object;
        // Ownership is taken before the entry is touched, so the entry cannot point at an object
        // already freed. An object whose name is later reused stays in FOwned until the context
        // goes, which keeps pointers handed out earlier valid.
        FOwned.push_back(std::move(object));
        TEntry& entry = entryFor(name);
        entry.object = &kept;
        entry.value = kept.className();
        return kept;
    } catch (...) {
        throw EPutContextException(
            "Cannot put object into context name \"" + std::string(name) + "\"",
            std::current_exception());
    }
}

void TContext::putShared(std::string_view name, TFrameworkObject* object) {
    if (!object)
        throw EPutContextException("Cannot put object into context name \"" + std::string(name) +
                                   "\"");
    TEntry& entry = entryFor(name);
    // Nothing is added to FOwned, so the context does not delete a shared object.
    entry.object = object;
    entry.value = object->className();
}

std::string TContext::getValue(std::string_view name) const {
    const TEntry* entry = locate(name);
    return entry ? entry->value : std::string();
}

TFrameworkObject* TContext::getObject(std::string_view name) const {
    const TEntry* entry = locate(name);
    if (!entry) throw EObjectNotFoundInContextException("Name : \"" + std::string(name) + "\"");
    return entry->object;
}

std::string TContext::dump() const {
    std::string text;
    for (const auto& entry : FEntries) {
        std::string line = entry.name + "=" + entry.value;
        // The cut counts characters, while the size test below compares bytes; a shorter view
        // means something was cut. A line of 100 ASCII characters becomes 80 plus "...", 83 in
        // total.
        std::string_view cut = Utf8Left(line, 80);
        if (cut.size() < line.size()) line = std::string(cut) + "...";
        text += line + "\r\n";
    }
    return text;
}

}  // namespace playdex
