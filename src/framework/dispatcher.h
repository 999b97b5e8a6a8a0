#pragma once
// The page framework's dispatcher: turns a page address (an action word and name=value
// parameters) into a new action with its input properties set, runs it, and has the view mapped
// for its status made and pushed. The registries are shared by every dispatcher of the program.
#include <memory>
#include <string>
#include <type_traits>

#include "base/class_name.h"
#include "base/property_registry.h"
#include "framework/actions.h"
#include "framework/context.h"
#include "framework/pico_container.h"
#include "framework/property_setter.h"
#include "framework/url.h"

namespace playdex {

class TTemplateEngine;
class IView;
class TViewPusher;

// Publishes the properties of action class T once, when T declares them with
//   template <class Self> static void publishProperties(TPropertyBuilder<Self>& builder);
// (a class that publishes none needs nothing).
template <class T>
void PublishActionProperties() {
    if constexpr (requires(TPropertyBuilder<T> & builder) { T::publishProperties(builder); }) {
        if (PropertyRegistry().Find<T>()) return;
        auto builder = PropertyRegistry().Register<T>(ClassNameOf(typeid(T)));
        T::publishProperties(builder);
    }
}

// The action words, the view map, the general container, the application values and the
// property setter: made once and shared by every dispatcher.
class TFrameworkRegistry {
  public:
    TFrameworkRegistry();

    TDefaultPicoContainer& actionRegistry() { return FActions; }
    TDefaultPicoContainer& viewMap() { return FViews; }
    // Program-wide single instances.
    TDefaultPicoContainer& components() { return FComponents; }
    // The program-wide name=value list every context holds as "app".
    TStringList& applicationValues() { return FApplicationValues; }
    TActionPropertySetter* propertySetter() const { return FSetter.get(); }
    void setPropertySetter(std::unique_ptr<TActionPropertySetter> setter) {
        FSetter = std::move(setter);
    }
    // The engine that template views render with; not owned.
    TTemplateEngine* templateEngine() const { return FTemplateEngine; }
    void setTemplateEngine(TTemplateEngine* engine) { FTemplateEngine = engine; }

    // A word registered twice raises EPicoRegistrationException.
    void registerAction(const std::string& word, const TComponentClass& actionClass);
    template <class T>
    void registerAction(const std::string& word) {
        static_assert(std::is_base_of_v<TAction, T>);
        PublishActionProperties<T>();
        registerAction(word, ComponentClass<T>());
    }
    // The view made when an action of the class answers the status.
    void mapView(const std::string& actionClassName, const std::string& status,
                 const TComponentClass& viewClass);
    template <class A, class V>
    void mapView(const std::string& status) {
        mapView(ClassNameOf(typeid(A)), status, ComponentClass<V>());
    }
    // A template view (rendering the template named by the context value "templateName").
    template <class A>
    void mapTemplateView(const std::string& status) {
        mapView(ClassNameOf(typeid(A)), status, templateViewClass());
    }
    TComponentClass templateViewClass() const;
    void setApplicationValue(const std::string& name, const std::string& value);

  private:
    TDefaultPicoContainer FActions;
    TDefaultPicoContainer FViews;
    TDefaultPicoContainer FComponents;
    TStringList FApplicationValues;
    std::unique_ptr<TActionPropertySetter> FSetter;
    TTemplateEngine* FTemplateEngine = nullptr;
};

// Runs one action and shows its result through its pusher.
class TFrameWork {
  public:
    // Without a pusher raises EFrameworkException "Framework passed nil viewPusher object".
    TFrameWork(TViewPusher* pusher, TFrameworkRegistry& registry);

    void run(TAction& action, TContext& context);
    TViewPusher& viewPusher() const { return *FPusher; }

  private:
    void pushView(IView& view);

    TViewPusher* FPusher;
    TFrameworkRegistry& FRegistry;
};

class TDispatcher {
  public:
    // Without a framework raises EDispatcherException.
    TDispatcher(TFrameWork* framework, TFrameworkRegistry& registry);

    void dispatchURL(const std::string& url);
    // `parameters` may be null; entries are removed as they are used and the list stays the
    // caller's. `url` is the address asked for (a posted form's target); `posted` tells the
    // action that a posted form asked for it.
    void dispatch(const std::string& word, TParameterList* parameters, const std::string& url,
                  bool posted = false);
    // A new context holding "app".
    std::unique_ptr<TContext> newContext();

    TFrameWork& framework() const { return *FFramework; }
    TFrameworkRegistry& registry() const { return FRegistry; }

  private:
    TFrameWork* FFramework;
    TFrameworkRegistry& FRegistry;
};

}  // namespace playdex
