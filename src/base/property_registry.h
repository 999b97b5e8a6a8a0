#pragma once
// Published properties: for each registered class, its properties by name (case-insensitive)
// in declaration order, each with a kind, a getter, an optional setter and an "is input" flag.
// Pages, actions and persistent objects read and write each other's properties by name through
// this, the way the desktop program used its run-time type information.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include "base/date_time.h"
#include "base/exceptions.h"

namespace playdex {

class EPropertyException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EPropertyException"; }
};

enum class TPropertyKind { String, Integer, Int64, Boolean, DateTime, Float };

// One value of a property; the alternative in use matches the property's kind.
using TPropertyValue = std::variant<std::string, int, std::int64_t, bool, TDateTime, double>;

std::string PropertyKindName(TPropertyKind kind);

struct TPropertyInfo {
    std::string name;
    TPropertyKind kind = TPropertyKind::String;
    bool isInput = false;
    // Both take the address of the most-derived object of the registered class.
    std::function<TPropertyValue(const void* object)> get;
    std::function<void(void* object, const TPropertyValue& value)> set;  // empty: read-only
};

// The published properties of one class.
class TClassProperties {
  public:
    explicit TClassProperties(std::string className);

    const std::string& ClassName() const { return FClassName; }
    // A second property of the same name (in any case) raises EPropertyException.
    void Add(TPropertyInfo info);
    // Null when the class has no such property.
    const TPropertyInfo* Find(std::string_view name) const;
    // In declaration order.
    const std::vector<TPropertyInfo>& Properties() const { return FProperties; }

  private:
    std::string FClassName;
    std::vector<TPropertyInfo> FProperties;
};

namespace property_detail {

template <class V>
constexpr TPropertyKind KindOf() {
    using T = std::remove_cvref_t<V>;
    if constexpr (std::is_same_v<T, std::string>)
        return TPropertyKind::String;
    else if constexpr (std::is_same_v<T, bool>)
        return TPropertyKind::Boolean;
    else if constexpr (std::is_same_v<T, int>)
        return TPropertyKind::Integer;
    else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, long long>)
        return TPropertyKind::Int64;
    else if constexpr (std::is_same_v<T, TDateTime>)
        return TPropertyKind::DateTime;
    else if constexpr (std::is_same_v<T, double>)
        return TPropertyKind::Float;
    else
        static_assert(sizeof(T) == 0,
                      "a published property is a string, int, int64, bool, "
                      "TDateTime or double");
}

template <class V>
using Stored =
    std::conditional_t<KindOf<V>() == TPropertyKind::Int64, std::int64_t, std::remove_cvref_t<V>>;

// The value in the alternative `V` asks for; a value of another kind raises EPropertyException.
template <class V>
Stored<V> Unwrap(const TPropertyValue& value, const std::string& name) {
    if (const auto* held = std::get_if<Stored<V>>(&value)) return *held;
    throw EPropertyException("Property " + name + " is of kind " + PropertyKindName(KindOf<V>()) +
                             " and cannot take this value");
}

}  // namespace property_detail

// Declares the properties of class T, in order:
//   registry.Register<TBook>("TBook").Property("title", &TBook::title, &TBook::setTitle)
//       .Field("pages", &TBook::pages, true);
template <class T>
class TPropertyBuilder {
  public:
    explicit TPropertyBuilder(TClassProperties& target) : FTarget(&target) {}

    // A getter (a member function or any callable taking const T&) and an optional setter
    // (a member function or a callable taking T& and the value).
    template <class Getter, class Setter = std::nullptr_t>
    TPropertyBuilder& Property(std::string name, Getter getter, Setter setter = nullptr,
                               bool isInput = false) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        TPropertyInfo info;
        info.name = std::move(name);
        info.kind = property_detail::KindOf<V>();
        info.isInput = isInput;
        info.get = [getter](const void* object) -> TPropertyValue {
            return property_detail::Stored<V>(std::invoke(getter, *static_cast<const T*>(object)));
        };
        if constexpr (!std::is_same_v<Setter, std::nullptr_t>) {
            info.set = [setter, propertyName = info.name](void* object,
                                                          const TPropertyValue& value) {
                std::invoke(setter, *static_cast<T*>(object),
                            static_cast<V>(property_detail::Unwrap<V>(value, propertyName)));
            };
        }
        FTarget->Add(std::move(info));
        return *this;
    }

    // A data member, read and written directly.
    template <class V>
    TPropertyBuilder& Field(std::string name, V T::*member, bool isInput = false) {
        return Property(
            std::move(name), [member](const T& object) -> const V& { return object.*member; },
            [member](T& object, V value) { object.*member = std::move(value); }, isInput);
    }

    // Copies the properties registered for a base class, ahead of those declared next.
    template <class Base>
    TPropertyBuilder& Inherit(const TClassProperties& base) {
        static_assert(std::is_base_of_v<Base, T>);
        for (const auto& property : base.Properties()) {
            TPropertyInfo info = property;
            auto get = property.get;
            info.get = [get](const void* object) {
                return get(static_cast<const Base*>(static_cast<const T*>(object)));
            };
            if (property.set) {
                auto set = property.set;
                info.set = [set](void* object, const TPropertyValue& value) {
                    set(static_cast<Base*>(static_cast<T*>(object)), value);
                };
            }
            FTarget->Add(std::move(info));
        }
        return *this;
    }

  private:
    TClassProperties* FTarget;
};

// An object together with its dynamic type, so that its class's properties can be found.
struct TPropertyObject {
    void* address = nullptr;
    std::type_index type = typeid(void);

    template <class T>
    static TPropertyObject Of(T& object) {
        using Plain = std::remove_const_t<T>;
        auto* plain = const_cast<Plain*>(&object);
        if constexpr (std::is_polymorphic_v<Plain>)
            return {dynamic_cast<void*>(plain), std::type_index(typeid(object))};
        else
            return {static_cast<void*>(plain), std::type_index(typeid(Plain))};
    }
};

// The classes with published properties, filled in as classes register.
class TPropertyRegistry {
  public:
    // Registering a class again starts its list afresh.
    template <class T>
    TPropertyBuilder<T> Register(std::string className) {
        return TPropertyBuilder<T>(Add(std::type_index(typeid(T)), std::move(className)));
    }
    // Null when the class is not registered.
    const TClassProperties* Find(std::type_index type) const;
    template <class T>
    const TClassProperties* Find() const {
        return Find(std::type_index(typeid(T)));
    }

  private:
    TClassProperties& Add(std::type_index type, std::string className);

    mutable std::mutex FMutex;
    std::map<std::type_index, std::unique_ptr<TClassProperties>> FClasses;
};

TPropertyRegistry& PropertyRegistry();

// Reads and writes the published properties of one object.
class TPropertyAccessor {
  public:
    // Raises EPropertyException when the object is missing or its class is not registered.
    explicit TPropertyAccessor(TPropertyObject object,
                               const TPropertyRegistry& registry = PropertyRegistry());

    const TClassProperties& Class() const { return *FClass; }
    const TPropertyInfo* Find(std::string_view name) const { return FClass->Find(name); }
    // An unknown name, or writing a read-only property, raises EPropertyException.
    TPropertyValue Get(std::string_view name) const;
    void Set(std::string_view name, const TPropertyValue& value) const;

  private:
    const TPropertyInfo& Require(std::string_view name) const;

    TPropertyObject FObject;
    const TClassProperties* FClass;
};

}  // namespace playdex
