#pragma once
// Every extra field definition, read once and kept until a screen says they changed.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "domain/extra_field.h"

namespace playdex {

// All definitions ordered by object, then name; read on first use after a change.
const std::vector<TExtraField>& Definitions();
// The next use of Definitions reads them again.
void MarkDefinitionsChanged();

// Whether a definition of that name exists (without regard to case).
bool DefinitionExists(const std::string& name);

// The definitions of the given types (and, when `object` is not empty, of that kind of record),
// each as "\"" + object + "." + name + "\"", joined by ", ".
std::string QualifiedNames(const std::set<TExtraFieldType>& types, std::string_view object = {});
// The part after the first "." of a qualified name, or the whole text.
std::string FieldPart(std::string_view text);

}  // namespace playdex
