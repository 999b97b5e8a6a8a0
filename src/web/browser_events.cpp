/*
 * Judges a JSON value against a fixed table of event shapes and returns the first mismatch as
 * text. BrowserEventProblem finds the row whose type matches, then hands the common rules and that
 * row's rules one by one to FieldProblem, which looks the field up and has HasKind test its value.
 * The tables are constant, so calls from several HTTP threads share nothing that changes.
 */
#include "web/browser_events.h"

#include <climits>
#include <initializer_list>

namespace playdex {

using nlohmann::json;

namespace {

enum class TFieldKind {
    Text,    // a string
    Number,  // a whole number that fits an int
    Flag,    // true or false
    Pairs,   // an array of [name, value] string pairs: the fields of a form
};

struct TFieldRule {
    const char* name;
    TFieldKind kind;
    bool required;
};

struct TEventShape {
    const char* type;
    std::initializer_list<TFieldRule> fields;
};

constexpr bool Required = true;
constexpr bool Optional = false;

// Every event may name the tab that sent it and, inside a dialog, the dialog.
const std::initializer_list<TFieldRule> CommonFields = {
    {"tab", TFieldKind::Text, Optional},
    {"dialog", TFieldKind::Number, Optional},
};

// An event type without a row is refused as unknown, so a type the server makes itself, such as
// "drop" or "chosenfile", cannot come in through /event.
const TEventShape EventShapes[] = {
    {"click", {{"href", TFieldKind::Text, Required}}},
    {"form",
     {{"action", TFieldKind::Text, Optional},
      {"target", TFieldKind::Text, Optional},
      {"enctype", TFieldKind::Text, Optional},
      {"method", TFieldKind::Text, Optional},
      {"fields", TFieldKind::Pairs, Required}}},
    {"key",
     {{"key", TFieldKind::Number, Required},
      {"shift", TFieldKind::Flag, Optional},
      {"ctrl", TFieldKind::Flag, Optional},
      {"alt", TFieldKind::Flag, Optional}}},
    {"menu",
     {{"item", TFieldKind::Text, Required},
      {"alt", TFieldKind::Flag, Optional},
      {"ctrl", TFieldKind::Flag, Optional},
      {"copy", TFieldKind::Text, Optional}}},
    {"answer", {{"id", TFieldKind::Number, Required}, {"button", TFieldKind::Text, Required}}},
    {"history", {{"step", TFieldKind::Number, Required}}},
    {"width", {{"width", TFieldKind::Number, Required}}},
};

bool HasKind(const json& value, TFieldKind kind) {
    switch (kind) {
        case TFieldKind::Text:
            return value.is_string();
        case TFieldKind::Number:
            // Unsigned values are tested first because is_number_integer is true for them too:
            // 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass. A
            // value such as 3.0 is stored as floating point and is refused.
            if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= INT_MAX;
            if (value.is_number_integer()) {
                auto number = value.get<std::int64_t>();
                return number >= INT_MIN && number <= INT_MAX;
            }
            return false;
        case TFieldKind::Flag:
            return value.is_boolean();
        case TFieldKind::Pairs:
            if (!value.is_array()) return false;
            // An empty list passes: a form may have no fields.
            for (const json& pair : value)
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
                    !pair[1].is_string())
                    return false;
            return true;
    }
    return false;
}

const char* KindName(TFieldKind kind) {
    switch (kind) {
        case TFieldKind::Text:
            return "text";
        case TFieldKind::Number:
            return "a whole number";
        case TFieldKind::Flag:
            return "true or false";
        case TFieldKind::Pairs:
            return "a list of name and value pairs";
    }
    return "";
}

// Optional excuses only an absent field. One that is present must have its kind, so "shift": null
// yields "The event's shift must be true or false".
std::string FieldProblem(const json& event, const TFieldRule& rule) {
    auto found = event.find(rule.name);
    if (found == event.end())
        return rule.required ? std::string("The event has no ") + rule.name : std::string();
    if (HasKind(*found, rule.kind)) return {};
    return std::string("The event's ") + rule.name + " must be " + KindName(rule.kind);
}

}  // namespace

std::string BrowserEventProblem(const json& event) {
    // Text that failed to parse arrives as a discarded value, which is no object.
    if (!event.is_object()) return "Not an event";
    auto type = event.find("type");
    if (type == event.end() || !type->is_string()) return "Not an event";
    for (const TEventShape& shape : EventShapes) {
        if (*type != shape.type) continue;
        for (const TFieldRule& rule : CommonFields)
            if (std::string problem = FieldProblem(event, rule); !problem.empty()) return problem;
        for (const TFieldRule& rule : shape.fields)
            if (std::string problem = FieldProblem(event, rule); !problem.empty()) return problem;
        // Fields that no rule names are not reported.
        return {};
    }
    return "Unknown event";
}

}  // namespace playdex
