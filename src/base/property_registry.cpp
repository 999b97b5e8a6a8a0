/*
 * Classes are kept by type index; an accessor finds its object's class once, when made, then turns
 * each name into a getter or setter call on the object's address. The mutex covers only the map of
 * classes. The property lists are filled and read without it, so a class must be fully declared
 * before other threads use it.
 */
#include "base/property_registry.h"

#include <algorithm>
#include <cctype>

#include "base/class_name.h"
#include "base/text.h"

namespace playdex {

std::string PropertyKindName(TPropertyKind kind) {
    switch (kind) {
        case TPropertyKind::String:
            return "string";
        case TPropertyKind::Integer:
            return "integer";
        case TPropertyKind::Int64:
            return "int64";
        case TPropertyKind::Boolean:
            return "boolean";
        case TPropertyKind::DateTime:
            return "date-time";
        case TPropertyKind::Float:
            return "float";
    }
    return "unknown";
}

TClassProperties::TClassProperties(std::string className) : FClassName(std::move(className)) {}

void TClassProperties::Add(TPropertyInfo info) {
    // Find ignores case, so "Title" is refused after "title". Inherit adds through here too, so a
    // class cannot redeclare a property it inherits.
    if (Find(info.name))
        throw EPropertyException(FClassName + " already has a property " + info.name);
    FProperties.push_back(std::move(info));
}

const TPropertyInfo* TClassProperties::Find(std::string_view name) const {
    for (const auto& property : FProperties)
        if (SameText(property.name, name)) return &property;
    return nullptr;
}

TClassProperties& TPropertyRegistry::Add(std::type_index type, std::string className) {
    std::lock_guard lock(FMutex);
    auto& entry = FClasses[type];
    // Registering a type again frees its earlier list, so no builder or accessor may still be
    // using that one.
    entry = std::make_unique<TClassProperties>(std::move(className));
    return *entry;
}

const TClassProperties* TPropertyRegistry::Find(std::type_index type) const {
    std::lock_guard lock(FMutex);
    auto found = FClasses.find(type);
    return found == FClasses.end() ? nullptr : found->second.get();
}

TPropertyRegistry& PropertyRegistry() {
    static TPropertyRegistry registry;
    return registry;
}

TPropertyAccessor::TPropertyAccessor(TPropertyObject object, const TPropertyRegistry& registry)
    : FObject(object), FClass(nullptr) {
    if (!FObject.address) throw EPropertyException("No object to read properties from");
    // The exact type is looked up, never its bases: a derived class needs its own registration,
    // with Inherit to bring in base properties.
    FClass = registry.Find(FObject.type);
    if (!FClass)
        throw EPropertyException("Class " + DemangledName(FObject.type.name()) +
                                 " has no published properties");
}

const TPropertyInfo& TPropertyAccessor::Require(std::string_view name) const {
    const TPropertyInfo* property = FClass->Find(name);
    if (!property)
        throw EPropertyException(FClass->ClassName() + " has no property " + std::string(name));
    return *property;
}

TPropertyValue TPropertyAccessor::Get(std::string_view name) const {
    return Require(name).get(FObject.address);
}

void TPropertyAccessor::Set(std::string_view name, const TPropertyValue& value) const {
    const TPropertyInfo& property = Require(name);
    if (!property.set)
        throw EPropertyException(FClass->ClassName() + "." + property.name + " is read-only");
    // Setters made by TPropertyBuilder do not convert: an int given to an Int64 property raises
    // EPropertyException.
    property.set(FObject.address, value);
}

}  // namespace playdex
