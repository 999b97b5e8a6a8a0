#pragma once
// The objects that travel through the page framework: the common root (so a context, a container
// or a template can hold any of them and ask for its class), text lists, object lists, an image
// in memory, and the list of named objects the template cache is made of.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/framework_exceptions.h"

namespace playdex {

class TFrameworkObject {
  public:
    TFrameworkObject() = default;
    virtual ~TFrameworkObject() = default;
    TFrameworkObject(const TFrameworkObject&) = delete;
    TFrameworkObject& operator=(const TFrameworkObject&) = delete;

    // The class's own name ("TContext"), as messages and the context show it.
    virtual std::string className() const;
};

// Lines of text; lines of the form name=value can be read by name (case-insensitive).
class TStringList : public TFrameworkObject {
  public:
    TStringList() = default;
    explicit TStringList(std::vector<std::string> lines) : FLines(std::move(lines)) {}

    void add(std::string line) { FLines.push_back(std::move(line)); }
    void clear() { FLines.clear(); }
    std::size_t count() const { return FLines.size(); }
    bool empty() const { return FLines.empty(); }
    const std::string& operator[](std::size_t index) const { return FLines[index]; }
    const std::vector<std::string>& lines() const { return FLines; }

    // The value of the first line "name=..."; empty when there is none.
    std::string value(std::string_view name) const;
    // Replaces the value of the first line of that name, or adds a line.
    void setValue(std::string_view name, std::string_view value);
    // The lines joined, each ended by CR LF.
    std::string text() const;

  private:
    std::vector<std::string> FLines;
};

// A list of name=value entries, where each name stands for one item of a repeated block.
class TNamedStringList : public TStringList {
  public:
    void add(std::string_view name, std::string_view value) {
        TStringList::add(std::string(name) + "=" + std::string(value));
    }
    // The entry's name: the line before its first "=".
    std::string nameAt(std::size_t index) const;
    std::string valueAt(std::size_t index) const;
};

// Objects owned by the list, in order.
class TObjectList : public TFrameworkObject {
  public:
    void add(std::unique_ptr<TFrameworkObject> object) { FItems.push_back(std::move(object)); }
    std::size_t count() const { return FItems.size(); }
    TFrameworkObject* at(std::size_t index) const { return FItems[index].get(); }

  private:
    std::vector<std::unique_ptr<TFrameworkObject>> FItems;
};

// Bytes in memory: a drawn picture with its media type.
class TMemoryStream : public TFrameworkObject {
  public:
    TMemoryStream() = default;
    TMemoryStream(std::string bytes, std::string contentType)
        : bytes(std::move(bytes)), contentType(std::move(contentType)) {}

    std::string bytes;
    std::string contentType = "image/png";
};

// Objects kept under names compared without regard to case; each name once. The list owns them
// and never moves them, so their addresses stay good while the list lives.
template <class T>
class TNamedObjectList {
  public:
    // A second object under a name raises ENamedObjectListException.
    T& add(std::string_view name, std::unique_ptr<T> object);
    bool contains(std::string_view name) const { return locate(name) != nullptr; }
    // An unknown name raises EObjectNotFoundException.
    T& find(std::string_view name) const;
    std::size_t count() const { return FItems.size(); }

  private:
    T* locate(std::string_view name) const;
    std::vector<std::pair<std::string, std::unique_ptr<T>>> FItems;
};

bool SameFrameworkName(std::string_view a, std::string_view b);

template <class T>
T* TNamedObjectList<T>::locate(std::string_view name) const {
    for (const auto& [itemName, object] : FItems)
        if (SameFrameworkName(itemName, name)) return object.get();
    return nullptr;
}

template <class T>
T& TNamedObjectList<T>::add(std::string_view name, std::unique_ptr<T> object) {
    if (locate(name)) throw ENamedObjectListException("Cannot add duplicated named object to list");
    if (!object) throw ENamedObjectListException("Cannot add object to list");
    T& added = *object;
    FItems.emplace_back(std::string(name), std::move(object));
    return added;
}

template <class T>
T& TNamedObjectList<T>::find(std::string_view name) const {
    T* found = locate(name);
    if (!found) throw EObjectNotFoundException("Object name: \"" + std::string(name) + "\"");
    return *found;
}

}  // namespace playdex
