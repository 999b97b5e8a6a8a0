#pragma once
// Applying a page address's parameters to an action's input properties, and copying an action's
// properties into the context afterwards. The property registry stands in for reflection.
#include <memory>
#include <string>

#include "base/date_time.h"
#include "base/property_registry.h"
#include "framework/url.h"

namespace playdex {

class TAction;
class TContext;
class TFrameworkObject;

// The number and name the log texts give a property's kind ("tkInteger" 1, "tkEnumeration" 3,
// "tkFloat" 4, "tkLString" 10, "tkInt64" 16).
int PropertyTypeNumber(TPropertyKind kind);
std::string PropertyTypeName(TPropertyKind kind);
// A name for any type number 0..17, as the log texts write them.
std::string PropertyTypeName(int typeNumber);

// "dd/mm/yyyy", optionally followed by a blank and "hh:nn" or "hh:nn:ss"; a two-digit year lies
// within fifty years of today. False for anything else.
bool ParseShortDateTime(const std::string& text, TDateTime& result);

// Reads and writes the published properties of one object by name.
class TObjectInspector {
  public:
    virtual ~TObjectInspector() = default;
    // A null object raises EObjectInspectionException "Cannot inspect a nil object.".
    virtual void inspect(TFrameworkObject* object) = 0;
    // Whether the object has a property of that name that may be set from an address (an
    // input property); names compare without regard to case.
    virtual bool hasProperty(const std::string& name) const = 0;
    // Converts the text to the property's kind and sets it (see TRttiObjectInspector).
    virtual void setProperty(const std::string& name, const std::string& value) = 0;
};

class TRttiObjectInspector : public TObjectInspector {
  public:
    void inspect(TFrameworkObject* object) override;
    bool hasProperty(const std::string& name) const override;
    // text: as it is; integer and 64-bit integer: decimal text; date-time: a date in the short
    // date format when the text holds "/", else a day count. Other kinds fail with
    // "Unsupported property type: " + type number. Any failure is raised as
    // ESetPropertyException "Cannot set object property name=value" wrapping the cause; a
    // property without a setter raises EReadOnlyPropertyException.
    void setProperty(const std::string& name, const std::string& value) override;

  private:
    TFrameworkObject* FObject = nullptr;
    const TClassProperties* FClass = nullptr;
};

class TActionPropertySetter {
  public:
    // Without an inspector raises EActionPropertySetterException.
    explicit TActionPropertySetter(std::unique_ptr<TObjectInspector> inspector);

    // Sets each parameter that names an input property of the action and removes it from the
    // list; the others stay. When a name occurs twice the first occurrence wins. A value that
    // cannot be set is logged (or given to a TIllegalArgumentAware action), noted on the action
    // and left in the list.
    void setProperties(TAction* action, TParameterList& parameters);

  private:
    std::unique_ptr<TObjectInspector> FInspector;
};

// Copies every readable property of the action into the context, sorted by name: integers as
// decimal text, date-times as their date in the short date format, text as it is. Other kinds
// are left out with a warning.
void MoveActionProperties(TAction* action, TContext& context);

}  // namespace playdex
