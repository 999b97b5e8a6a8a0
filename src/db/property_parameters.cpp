#include "db/property_parameters.h"

#include <cmath>
#include <memory>
#include <optional>

namespace playdex {

namespace {

// Date columns hold "YYYY-MM-DD": a value at midnight is written the same way so that it
// compares equal to that day.
TSqlValue DateValue(TDateTime value) {
    return value.value == std::floor(value.value) ? TSqlValue::Date(value)
                                                  : TSqlValue::DateTime(value);
}

std::optional<TSqlValue> ParameterValue(const TPropertyInfo& property, const void* object) {
    TPropertyValue value = property.get(object);
    switch (property.kind) {
        case TPropertyKind::DateTime:
            return DateValue(std::get<TDateTime>(value));
        case TPropertyKind::Float:
            return DateValue(TDateTime(std::get<double>(value)));
        case TPropertyKind::String:
            return TSqlValue(std::get<std::string>(value));
        default:
            // Integers and booleans were never copied; the page passes them as text.
            return std::nullopt;
    }
}

}  // namespace

void CopyPropertiesToParameters(TStatement* query, TPropertyObject action) {
    try {
        DatabaseAssert(query != nullptr, "dataset is not a query");
    } catch (...) {
        throw ESetParameterException("Need a dataset", std::current_exception());
    }
    std::unique_ptr<TPropertyAccessor> reader;
    try {
        DatabaseAssert(action.address != nullptr, "Action is nil");
        reader = std::make_unique<TPropertyAccessor>(action);
    } catch (...) {
        throw ESetParameterException(
            "Cannot make a property reader for the action. Does its class publish its "
            "properties?",
            std::current_exception());
    }
    try {
        for (std::size_t i = 0; i < query->ParamCount(); ++i) {
            const TPropertyInfo* property = reader->Find(query->ParamName(i));
            if (!property) continue;
            try {
                if (auto value = ParameterValue(*property, action.address))
                    query->SetParam(i, *value);
            } catch (...) {
                // One property that cannot be read leaves its parameter as it was.
            }
        }
    } catch (...) {
        throw ESetParameterException("The property reader of " + reader->Class().ClassName() +
                                         " failed. Does the class publish its properties?",
                                     std::current_exception());
    }
}

}  // namespace playdex
