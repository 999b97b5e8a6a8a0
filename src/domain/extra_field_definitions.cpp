/*
 * Keeps the extra field definitions in memory so that callers can list them without a database
 * read each time. Definitions fills the cache on first use and QualifiedNames filters that same
 * list, while MarkDefinitionsChanged empties it so that the next use reads afresh.
 * DefinitionExists goes round the cache and opens the record by name.
 */
#include "domain/extra_field_definitions.h"

#include "base/logging.h"
#include "db/persistant_collection.h"
#include "db/sql_select.h"

namespace playdex {

namespace {

struct TDefinitionsCache {
    std::vector<TExtraField> definitions;
    bool valid = false;
};

TDefinitionsCache& Cache() {
    static TDefinitionsCache cache;
    return cache;
}

std::vector<TExtraField> ReadDefinitions() {
    TSQLSelect select;
    select.AddFrom("ExtraField");
    select.AddOrderBy("Object");
    select.AddOrderBy("Name");
    std::vector<TExtraField> definitions;
    TPersistantCollection collection;
    collection.Execute(select.GetSQL(), select.Values());
    while (!collection.Eof()) {
        TExtraField definition;
        try {
            collection.GetNextObject(definition);
        } catch (const ECollectionGet& e) {
            Logger().warn("Cannot read extra field");
            Logger().error(e);
            continue;
        }
        if (definition.Exists) definitions.push_back(std::move(definition));
    }
    return definitions;
}

}  // namespace

const std::vector<TExtraField>& Definitions() {
    TDefinitionsCache& cache = Cache();
    if (!cache.valid) {
        cache.definitions = ReadDefinitions();
        // Set only once the read has succeeded, so an exception from ReadDefinitions leaves the
        // cache to be read again on the next call.
        cache.valid = true;
    }
    return cache.definitions;
}

void MarkDefinitionsChanged() {
    Logger().debug("ExtraField list has changed so reload it");
    Cache().valid = false;
    // Empties the very vector that Definitions hands out by reference, so elements and iterators
    // taken from it must not be used after a change.
    Cache().definitions.clear();
}

bool DefinitionExists(const std::string& name) {
    TExtraField definition;
    return definition.Open(name);
}

std::string QualifiedNames(const std::set<TExtraFieldType>& types, std::string_view object) {
    std::string names;
    for (const TExtraField& definition : Definitions()) {
        if (!types.contains(definition.FieldType)) continue;
        if (!object.empty() && definition.Object != object) continue;
        if (!names.empty()) names += ", ";
        names += "\"" + definition.Object + "." + definition.Name + "\"";
    }
    return names;
}

// "Toy.Age" gives "Age", "Age" stays whole, and "Toy.Age.Max" gives "Age.Max" because only the
// first dot splits.
std::string FieldPart(std::string_view text) {
    const auto dot = text.find('.');
    return std::string(dot == std::string_view::npos ? text : text.substr(dot + 1));
}

}  // namespace playdex
