/*
 * Keeps two pairs of parallel lists, one for classes and one for finished instances, and looks
 * keys up from the front. The register methods only fill these lists; objects are made later, by
 * createByKey, which hands over a new one each time, or by instanceOfClass, which keeps the one it
 * makes. Class keys are unique because each register method checks before adding, but instance
 * keys are not checked.
 */
#include "framework/pico_container.h"

#include "base/text.h"

namespace playdex {

int TDefaultPicoContainer::indexOfKey(std::string_view key) const {
    for (std::size_t i = 0; i < FKeys.size(); ++i)
        if (SameText(FKeys[i], key)) return static_cast<int>(i);
    return -1;
}

std::string TDefaultPicoContainer::classNameOf(std::string_view key) const {
    int index = indexOfKey(key);
    return index < 0 ? std::string() : FClasses[static_cast<std::size_t>(index)].name;
}

void TDefaultPicoContainer::addClass(std::string key, const TComponentClass& componentClass) {
    FKeys.push_back(std::move(key));
    FClasses.push_back(componentClass);
    // An index found in one list is used in the other, so both must grow together.
    if (FKeys.size() != FClasses.size())
        throw EPicoRegistrationException("Class-List and Class-Name list are different sizes");
}

// With two instances under one key, the lookup by name returns the earlier one.
void TDefaultPicoContainer::addInstance(std::string key, std::unique_ptr<TFrameworkObject> object) {
    if (!object) throw EPicoRegistrationException("Cannot register a nil object as a component.");
    FInstances.push_back(std::move(object));
    FInstanceKeys.push_back(std::move(key));
}

TFrameworkObject& TDefaultPicoContainer::instanceOfClass(const TComponentClass& componentClass) {
    // The type test runs before any name is compared, so an instance of a derived class wins over
    // one kept under the exact name.
    for (const auto& instance : FInstances)
        if (componentClass.isInstance && componentClass.isInstance(*instance)) return *instance;
    for (std::size_t i = 0; i < FInstanceKeys.size(); ++i)
        if (SameText(FInstanceKeys[i], componentClass.name)) return *FInstances[i];
    // Reached when no kept instance fits. The new object is stored under the requested name, so
    // the next call finds it above even if registerClassAs mapped that name to an unrelated class.
    if (hasKey(componentClass.name)) {
        auto made = createByKey(componentClass.name);
        // The reference stays good after the move, since only the owning pointer changes hands and
        // the object keeps its address.
        TFrameworkObject& kept = *made;
        addInstance(componentClass.name, std::move(made));
        return kept;
    }
    throw EPicoUnknownComponentException("Component class \"" + componentClass.name +
                                         "\" is not registered in this container. ");
}

std::unique_ptr<TFrameworkObject> TDefaultPicoContainer::createByKey(std::string_view key) {
    int index = indexOfKey(key);
    // Raised outside the try block, so an unknown key reaches the caller directly and not wrapped
    // as a failed creation.
    if (index < 0)
        throw EPicoUnknownComponentException("Component class \"" + std::string(key) +
                                             "\" is not registered in this container");
    try {
        auto made = FClasses[static_cast<std::size_t>(index)].create();
        // The handler below catches this too, so the caller sees EPicoInstantiationException with
        // the assertion inside.
        if (!made) throw EAssertionFailed("The maker of " + std::string(key) + " made nothing");
        return made;
    } catch (...) {
        throw EPicoInstantiationException(
            "Error while creating instance of class \"" + std::string(key) + "\"",
            std::current_exception());
    }
}

void TDefaultPicoContainer::registerClass(const TComponentClass& componentClass) {
    // An earlier registerClassAs under this name also counts: its implementation stays. In the
    // opposite order registerClassAs raises.
    if (hasKey(componentClass.name)) return;
    addClass(componentClass.name, componentClass);
}

void TDefaultPicoContainer::registerClassAs(const TComponentClass& keyClass,
                                            const TComponentClass& componentClass) {
    if (hasKey(keyClass.name))
        throw EPicoRegistrationException("Class " + keyClass.name +
                                         " is already registered as a component - it cannot also "
                                         "be registered as having an implementation.");
    addClass(keyClass.name, componentClass);
}

void TDefaultPicoContainer::registerClassByKey(std::string_view key,
                                               const TComponentClass& componentClass) {
    if (hasKey(key))
        throw EPicoRegistrationException("Class " + componentClass.name +
                                         " is already registered as a component with a key other "
                                         "than \"" +
                                         std::string(key) + "\".");
    addClass(std::string(key), componentClass);
}

void TDefaultPicoContainer::registerInstance(std::unique_ptr<TFrameworkObject> object) {
    // The name has to be read before the object is moved away. A null object gets an empty key
    // here and is then refused by addInstance.
    std::string key = object ? object->className() : std::string();
    addInstance(std::move(key), std::move(object));
}

void TDefaultPicoContainer::registerInstanceAs(const TComponentClass& keyClass,
                                               std::unique_ptr<TFrameworkObject> object) {
    // Only the name of the key class is used; whether the object derives from it is not tested.
    addInstance(keyClass.name, std::move(object));
}

void TDefaultPicoContainer::registerInstanceByKey(std::string_view key,
                                                  std::unique_ptr<TFrameworkObject> object) {
    addInstance(std::string(key), std::move(object));
}

}  // namespace playdex
