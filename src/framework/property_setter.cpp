/*
 * Turns the text parameters of a page address into typed property values on an action, and copies
 * an action's properties back out as text into the context. TActionPropertySetter gives the action
 * to its inspector, which finds the registered property table by runtime type, then asks
 * hasProperty and calls setProperty for one parameter after another. inspect has to come before
 * those two, because they work on the object and table it stored. A value that cannot be converted
 * surfaces as a wrapped exception, which the setter turns into a note on the action while the
 * parameter stays in the list.
 */
#include "framework/property_setter.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "base/logging.h"
#include "base/text.h"
#include "framework/actions.h"
#include "framework/context.h"

namespace playdex {

namespace {

// The position in this array is the type number, so the order is fixed: entry 10 is "tkLString"
// and entry 17 the last. A change in length must be matched by the range check in
// PropertyTypeName.
const char* const TypeNames[] = {
    "tkUnknown", "tkInteger", "tkChar",   "tkEnumeration", "tkFloat",   "tkString",
    "tkSet",     "tkClass",   "tkMethod", "tkWChar",       "tkLString", "tkWString",
    "tkVariant", "tkArray",   "tkRecord", "tkInterface",   "tkInt64",   "tkDynArray"};

// The whole text has to be used up, so "12a", " 12" and "" fail, as does a number too large for
// Number. With "12a" the result already holds 12 when false is returned, so callers must test the
// return value first.
template <class Number>
bool ParseWhole(std::string_view text, Number& result) {
    // std::from_chars takes a leading minus but refuses a plus, so the plus is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseDecimal(std::string_view text, double& result) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // The fixed format knows no exponent: "1e5" stops at the "e" and fails the end test. The
    // decimal point is a "." whatever the locale.
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::fixed);
    return error == std::errc() && end == text.data() + text.size();
}

// Digits only, 1 to `most` of them.
bool ParseField(std::string_view text, std::size_t most, int& result) {
    // Length and digits are checked before ParseWhole, which would accept a sign; "+5" and "-5"
    // therefore fail here. The callers allow at most four digits, so an int cannot overflow.
    if (text.empty() || text.size() > most) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return ParseWhole(text, result);
}

// Empty parts are kept, so n separators give n + 1 parts: "1//2024" yields "1", "" and "2024". The
// parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace

// The result is an index into TypeNames. DateTime and Float share number 4 and so cannot be told
// apart in the log; a value outside the switch gives 0, "tkUnknown".
int PropertyTypeNumber(TPropertyKind kind) {
    switch (kind) {
        case TPropertyKind::Integer:
            return 1;
        case TPropertyKind::Boolean:
            return 3;
        case TPropertyKind::DateTime:
        case TPropertyKind::Float:
            return 4;
        case TPropertyKind::String:
            return 10;
        case TPropertyKind::Int64:
            return 16;
    }
    return 0;
}

std::string PropertyTypeName(int typeNumber) {
    if (typeNumber < 0 || typeNumber > 17) return "tkUnknown";
    return TypeNames[typeNumber];
}

std::string PropertyTypeName(TPropertyKind kind) {
    return PropertyTypeName(PropertyTypeNumber(kind));
}

// Writes result only after all parts have been accepted, so a failed parse leaves the caller's
// value as it was.
bool ParseShortDateTime(const std::string& text, TDateTime& result) {
    std::string trimmed = Trim(text);
    // The views below point into trimmed, which is why the trimmed text needs a named local that
    // lives to the end of the method.
    std::string_view all = trimmed;
    auto blank = all.find(' ');
    std::string_view datePart = all.substr(0, blank);
    std::string_view timePart =
        blank == std::string_view::npos ? std::string_view() : all.substr(blank + 1);
    while (!timePart.empty() && timePart.front() == ' ') timePart.remove_prefix(1);

    auto date = SplitAt(datePart, '/');
    int day = 0, month = 0, year = 0;
    // The count is tested first because the later conditions index date[0] to date[2]. ParseField
    // alone would let a year of one or three digits through, hence the separate length test.
    if (date.size() != 3 || !ParseField(date[0], 2, day) || !ParseField(date[1], 2, month) ||
        !(date[2].size() == 2 || date[2].size() == 4) || !ParseField(date[2], 4, year))
        return false;
    // In 2024 the century is 2000: "73" becomes 2073 and stays, "74" becomes 2074, exceeds 2073
    // and turns into 1974. The second correction matters late in a century: in 2060 "05" gives
    // 2005, which is below 2010, so it becomes 2105.
    if (date[2].size() == 2) {
        int thisYear = 0, m = 0, d = 0;
        DecodeDate(Today(), thisYear, m, d);
        int century = thisYear - thisYear % 100;
        year += century;
        if (year > thisYear + 49) year -= 100;
        if (year < thisYear - 50) year += 100;
    }
    TDateTime value;
    // ParseField checked only digits and length, so a day of 45 gets this far and is left to the
    // encoder to refuse.
    if (!TryEncodeDate(year, month, day, value)) return false;
    if (!timePart.empty()) {
        auto time = SplitAt(timePart, ':');
        int hour = 0, minute = 0, second = 0;
        // Two or three parts are allowed, and time[2] is read only when there are three; without
        // it second stays 0.
        if (time.size() < 2 || time.size() > 3 || !ParseField(time[0], 2, hour) ||
            !ParseField(time[1], 2, minute) ||
            (time.size() == 3 && !ParseField(time[2], 2, second)))
            return false;
        TDateTime clock;
        if (!TryEncodeTime(hour, minute, second, 0, clock)) return false;
        value = ComposeDateTime(value, clock);
    }
    result = value;
    return true;
}

// ---- TRttiObjectInspector

void TRttiObjectInspector::inspect(TFrameworkObject* object) {
    // Thrown before either field changes, so after a nil object the inspector still refers to the
    // previous one. The object is borrowed and must live as long as properties are set on it.
    if (!object) throw EObjectInspectionException("Cannot inspect a nil object.");
    FObject = object;
    // A class that registered no properties has none to set.
    FClass = PropertyRegistry().Find(std::type_index(typeid(*object)));
}

// An input property without a setter also answers true here; the refusal then comes from
// setProperty.
bool TRttiObjectInspector::hasProperty(const std::string& name) const {
    if (!FClass) return false;
    const TPropertyInfo* property = FClass->Find(name);
    return property && property->isInput;
}

void TRttiObjectInspector::setProperty(const std::string& name, const std::string& value) {
    const TPropertyInfo* property = FClass ? FClass->Find(name) : nullptr;
    // The lookup failure is thrown inside the try as well, so it too reaches the caller wrapped in
    // ESetPropertyException.
    try {
        if (!FObject || !property || !property->isInput)
            throw EObjectInspectionException("No input property " + name);
        // Checked before the text is parsed, so a read-only property is reported as such even when
        // the value is malformed.
        if (!property->set) throw EReadOnlyPropertyException("Cannot write to property " + name);
        TPropertyValue converted;
        // Each case stores the type that belongs to the property's kind, since the setter receives
        // only the generic value. Boolean and Float have no case and end in the default.
        switch (property->kind) {
            case TPropertyKind::String:
                converted = value;
                break;
            case TPropertyKind::Integer: {
                int number = 0;
                if (!ParseWhole(value, number))
                    throw EConvertError("\"" + value + "\" is not a valid integer value");
                converted = number;
                break;
            }
            case TPropertyKind::Int64: {
                std::int64_t number = 0;
                if (!ParseWhole(value, number))
                    throw EConvertError("\"" + value + "\" is not a valid integer value");
                converted = number;
                break;
            }
            case TPropertyKind::DateTime: {
                TDateTime date;
                // The slash alone decides: "01/02/2024" is read as a date, "45000.5" as a count of
                // days.
                if (value.find('/') != std::string::npos) {
                    if (!ParseShortDateTime(value, date))
                        throw EConvertError("\"" + value + "\" is not a valid date");
                } else {
                    double days = 0;
                    if (!ParseDecimal(value, days))
                        throw EConvertError("\"" + value +
                                            "\" is not a valid floating point value");
                    date = TDateTime(days);
                }
                converted = date;
                break;
            }
            default:
                throw EObjectInspectionException(
                    "Unsupported property type: " +
                    std::to_string(PropertyTypeNumber(property->kind)));
        }
        // The cast to void* yields the address of the complete object, whose class is the one
        // inspect looked up through typeid. FObject itself may point at a base part with a
        // different address.
        property->set(dynamic_cast<void*>(FObject), converted);
    } catch (const EReadOnlyPropertyException&) {
        throw;
    } catch (...) {
        throw ESetPropertyException("Cannot set object property " + name + "=" + value,
                                    std::current_exception());
    }
}

// ---- TActionPropertySetter

TActionPropertySetter::TActionPropertySetter(std::unique_ptr<TObjectInspector> inspector)
    : FInspector(std::move(inspector)) {
    if (!FInspector)
        throw EActionPropertySetterException("TActionPropertySetter given nil object inspector.");
}

void TActionPropertySetter::setProperties(TAction* action, TParameterList& parameters) {
    const std::string setterName = "TActionPropertySetter";
    if (!action) throw EActionPropertySetterException("nil object passed to " + setterName);
    const std::string actionClass = action->className();
    try {
        // The inspector keeps this action until the next call, so one setter must not work on two
        // actions at the same time.
        FInspector->inspect(action);
    } catch (...) {
        throw EActionPropertySetterException("Error inspecting object " + actionClass,
                                             std::current_exception());
    }
    // From the last to the first, so that of two lines with one name the first is set last.
    for (std::size_t i = parameters.size(); i-- > 0;) {
        // Copies, because the entry may be erased below while the messages in the catch clauses
        // still use the text.
        const std::string name = parameters[i].first;
        const std::string value = parameters[i].second;
        try {
            // With a=1 followed by a=2, index 1 sets 2 and index 0 then sets 1; both entries are
            // removed. If the first value is refused, the 2 set before it remains.
            if (!FInspector->hasProperty(name)) {
                FrameworkLogger().info(setterName + ": Parameter \"" + name +
                                       "\" does not exist as property on Action " + actionClass);
                continue;
            }
            FrameworkLogger().debug("Setting " + actionClass + "." + name + "=" + value);
            try {
                FInspector->setProperty(name, value);
            } catch (const std::exception& failure) {
                // The note is made whichever way the failure is reported afterwards. The continue
                // below then skips the erase, which keeps the parameter in the list.
                action->noteBadParameter(name, value, failure.what());
                if (auto* aware = dynamic_cast<TIllegalArgumentAware*>(action)) {
                    FrameworkLogger().debug(failure.what());
                    aware->addIllegalArgumentException(name, failure);
                } else {
                    FrameworkLogger().warn("Error setting property \"" + name + "\"=\"" + value +
                                           "\" on Action object " + actionClass);
                    FrameworkLogger().error(failure.what());
                }
                continue;
            }
            action->noteParameterSet(name);
            // Erasing at i moves only entries behind it, and those have been visited already, so
            // counting down remains correct.
            parameters.erase(parameters.begin() + static_cast<std::ptrdiff_t>(i));
        } catch (...) {
            throw ESetActionPropertyException(
                "Error setting " + actionClass + "." + name + "=\"" + value + "\"",
                std::current_exception());
        }
    }
    if (!parameters.empty())
        FrameworkLogger().info("Not all parameters could be set on Action object " + actionClass +
                               "\r" + std::to_string(parameters.size()) +
                               " parameter(s) remain:\r" + ParameterLines(parameters));
}

// ---- copying into the context

void MoveActionProperties(TAction* action, TContext& context) {
    if (!action) throw EMoveActionPropertiesException("Action is nil");
    const TClassProperties* properties = PropertyRegistry().Find(std::type_index(typeid(*action)));
    if (!properties) return;
    std::vector<const TPropertyInfo*> sorted;
    try {
        // Collects pointers into the registry's own entries, so the table must not change until
        // the copying loop is done.
        for (const auto& property : properties->Properties()) sorted.push_back(&property);
        // Compares in lower case; names that differ only in case keep their registered order.
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
            return LowerCase(a->name) < LowerCase(b->name);
        });
    } catch (...) {
        throw EMoveActionPropertiesException("Cannot read the properties of " + action->className(),
                                             std::current_exception());
    }
    const void* address = dynamic_cast<const void*>(action);
    for (const TPropertyInfo* property : sorted) {
        try {
            switch (property->kind) {
                case TPropertyKind::Integer:
                    // std::get throws when the getter's value holds a type other than the one the
                    // kind promises. The catch inside the loop logs that and goes on with the next
                    // property.
                    context.put(property->name,
                                std::to_string(std::get<int>(property->get(address))));
                    break;
                case TPropertyKind::Int64:
                    context.put(property->name,
                                std::to_string(std::get<std::int64_t>(property->get(address))));
                    break;
                case TPropertyKind::DateTime:
                    context.put(property->name,
                                ShortDate(std::get<TDateTime>(property->get(address))));
                    break;
                case TPropertyKind::String:
                    context.put(property->name, std::get<std::string>(property->get(address)));
                    break;
                default:
                    // Boolean and Float end here and are skipped with a warning, whereas
                    // setProperty raises an exception for them.
                    FrameworkLogger().warn("Did not copy property \"" + property->name +
                                           "\" of type " + PropertyTypeName(property->kind) +
                                           " from action to context");
            }
        } catch (const std::exception& e) {
            FrameworkLogger().warn("Error when trying to move property \"" + property->name +
                                   "\" of type " + PropertyTypeName(property->kind));
            FrameworkLogger().error(e.what());
        }
    }
}

}  // namespace playdex
