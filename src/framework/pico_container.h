#pragma once
// Component containers: classes registered under keys (action words, view keys, class names)
// from which new objects are made on request, and single instances kept by the container.
// Keys compare without regard to case.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/class_name.h"
#include "framework/framework_objects.h"

namespace playdex {

// A class the container can make objects of: its name, a maker, and a test whether an object
// is of the class or derives from it.
struct TComponentClass {
    std::string name;
    std::function<std::unique_ptr<TFrameworkObject>()> create;
    std::function<bool(const TFrameworkObject&)> isInstance;
};

// The class T, made with its default constructor.
template <class T>
TComponentClass ComponentClass() {
    return {
        ClassNameOf(typeid(T)), [] { return std::make_unique<T>(); },
        [](const TFrameworkObject& object) { return dynamic_cast<const T*>(&object) != nullptr; }};
}

// The class T, made by `maker` (for classes that need the program's objects to be made).
template <class T, class Maker>
TComponentClass ComponentClass(Maker maker) {
    return {
        ClassNameOf(typeid(T)), [maker]() -> std::unique_ptr<TFrameworkObject> { return maker(); },
        [](const TFrameworkObject& object) { return dynamic_cast<const T*>(&object) != nullptr; }};
}

class TPicoContainer {
  public:
    virtual ~TPicoContainer() = default;
    // The first registered instance of the class (or a class derived from it); else the
    // instance kept under the class's name; else a new one, kept under the class's name, when
    // the class is registered; else EPicoUnknownComponentException.
    virtual TFrameworkObject& instanceOfClass(const TComponentClass& componentClass) = 0;
    // A new object of the class registered under the key; the caller owns it.
    virtual std::unique_ptr<TFrameworkObject> createByKey(std::string_view key) = 0;
};

class TMutablePicoContainer : public TPicoContainer {
  public:
    virtual void registerClass(const TComponentClass& componentClass) = 0;
    virtual void registerClassAs(const TComponentClass& keyClass,
                                 const TComponentClass& componentClass) = 0;
    virtual void registerClassByKey(std::string_view key,
                                    const TComponentClass& componentClass) = 0;
    virtual void registerInstance(std::unique_ptr<TFrameworkObject> object) = 0;
    virtual void registerInstanceAs(const TComponentClass& keyClass,
                                    std::unique_ptr<TFrameworkObject> object) = 0;
    virtual void registerInstanceByKey(std::string_view key,
                                       std::unique_ptr<TFrameworkObject> object) = 0;
};

class TDefaultPicoContainer : public TMutablePicoContainer {
  public:
    TFrameworkObject& instanceOfClass(const TComponentClass& componentClass) override;
    std::unique_ptr<TFrameworkObject> createByKey(std::string_view key) override;
    // A second registration under the same class name is accepted and changes nothing.
    void registerClass(const TComponentClass& componentClass) override;
    void registerClassAs(const TComponentClass& keyClass,
                         const TComponentClass& componentClass) override;
    void registerClassByKey(std::string_view key, const TComponentClass& componentClass) override;
    void registerInstance(std::unique_ptr<TFrameworkObject> object) override;
    void registerInstanceAs(const TComponentClass& keyClass,
                            std::unique_ptr<TFrameworkObject> object) override;
    void registerInstanceByKey(std::string_view key,
                               std::unique_ptr<TFrameworkObject> object) override;

    bool hasKey(std::string_view key) const { return indexOfKey(key) >= 0; }
    // The name of the class registered under the key; empty when there is none.
    std::string classNameOf(std::string_view key) const;
    // Registered keys, in registration order.
    const std::vector<std::string>& keys() const { return FKeys; }

  private:
    int indexOfKey(std::string_view key) const;
    void addClass(std::string key, const TComponentClass& componentClass);
    void addInstance(std::string key, std::unique_ptr<TFrameworkObject> object);

    // Parallel lists: a key and the class registered under it.
    std::vector<std::string> FKeys;
    std::vector<TComponentClass> FClasses;
    // Parallel lists: an instance and the key it is kept under.
    std::vector<std::unique_ptr<TFrameworkObject>> FInstances;
    std::vector<std::string> FInstanceKeys;
};

}  // namespace playdex
