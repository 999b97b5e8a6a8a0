/*
 * Finds class names at run time and reads and writes name=value lines, splitting each at its first
 * "=".
 */
#include "framework/framework_objects.h"

#include <typeinfo>

#include "base/class_name.h"
#include "base/text.h"

namespace playdex {

std::string TFrameworkObject::className() const {
    // On a polymorphic object typeid gives the run-time class, so derived classes need no
    // override.
    return ClassNameOf(typeid(*this));
}

bool SameFrameworkName(std::string_view a, std::string_view b) {
    return SameText(a, b);
}

namespace {
// The name part of a name=value line; the whole line when it has no "=".
std::string_view NamePart(std::string_view line) {
    return line.substr(0, line.find('='));
}
}  // namespace

std::string TStringList::value(std::string_view name) const {
    for (const auto& line : FLines) {
        auto equals = line.find('=');
        // A bare line "size" must not match the name "size": it has no value to return.
        if (equals != std::string::npos && SameText(NamePart(line), name))
            return line.substr(equals + 1);
    }
    return {};
}

void TStringList::setValue(std::string_view name, std::string_view value) {
    for (auto& line : FLines) {
        if (line.find('=') != std::string::npos && SameText(NamePart(line), name)) {
            // The new text is complete before it replaces the line that NamePart looks into. The
            // stored spelling stays: setting "size" to 2 turns "Size=1" into "Size=2".
            line = std::string(NamePart(line)) + "=" + std::string(value);
            return;
        }
    }
    FLines.push_back(std::string(name) + "=" + std::string(value));
}

std::string TStringList::text() const {
    std::string all;
    for (const auto& line : FLines) all += line + "\r\n";
    return all;
}

std::string TNamedStringList::nameAt(std::size_t index) const {
    return std::string(NamePart((*this)[index]));
}

std::string TNamedStringList::valueAt(std::size_t index) const {
    const std::string& line = (*this)[index];
    auto equals = line.find('=');
    // Later "=" signs belong to the value: "a=b=c" gives "b=c".
    return equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

}  // namespace playdex
