#pragma once
// The context of one page request: names with text values, some carrying an object, filled by the
// action and read by the view and its template. Names compare without regard to case.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/framework_objects.h"

namespace playdex {

class TContext : public TFrameworkObject {
  public:
    // Setting a name that exists replaces its text and keeps the entry's object.
    void put(std::string_view name, std::string_view value);
    // The context owns the object; the entry's text becomes the object's class name.
    TFrameworkObject& putObject(std::string_view name, std::unique_ptr<TFrameworkObject> object);
    // The object stays its owner's; it must outlive the context.
    void putShared(std::string_view name, TFrameworkObject* object);

    // Empty when the name is absent.
    std::string getValue(std::string_view name) const;
    bool has(std::string_view name) const { return locate(name) != nullptr; }
    // An absent name raises EObjectNotFoundInContextException; an entry without an object
    // gives null.
    TFrameworkObject* getObject(std::string_view name) const;

    // Every entry as name=value, each line ended by CR LF; a line longer than 80 characters is
    // cut to its first 80 followed by "...".
    std::string dump() const;

  private:
    struct TEntry {
        std::string name;
        std::string value;
        TFrameworkObject* object = nullptr;
    };
    const TEntry* locate(std::string_view name) const;
    TEntry& entryFor(std::string_view name);

    std::vector<TEntry> FEntries;
    std::vector<std::unique_ptr<TFrameworkObject>> FOwned;
};

}  // namespace playdex
