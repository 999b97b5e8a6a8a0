#pragma once
// Fills a query's parameters from the published properties of the same names of an action
// (the query and graph pages of the framework).
#include "base/property_registry.h"
#include "db/statement.h"

namespace playdex {

// For each parameter named like a published property of the action: a date-time or float
// property is bound as a date (a date-time when it has a time of day), a string property as
// text; other kinds are not copied, and a failed copy is passed over. A missing query or
// action, or an action whose class publishes nothing, raises ESetParameterException.
void CopyPropertiesToParameters(TStatement* query, TPropertyObject action);

template <class T>
void CopyPropertiesToParameters(TStatement* query, T* action) {
    CopyPropertiesToParameters(query, action ? TPropertyObject::Of(*action) : TPropertyObject{});
}

}  // namespace playdex
