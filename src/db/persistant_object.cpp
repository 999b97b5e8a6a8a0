/*
 * Stamps objects with an Oid, a time and a user, and inserts them through a named statement whose
 * parameters are filled from the published properties. StampNew and SetStamp both set the same
 * three fields, which InsertObject then writes. InsertObject may change the Oid while it runs, so
 * callers should read oid() after it returns.
 */
#include "db/persistant_object.h"

#include <mutex>
#include <typeinfo>

#include "base/class_name.h"
#include "base/host.h"
#include "base/logging.h"
#include "base/property_registry.h"
#include "db/database.h"
#include "db/oid.h"

namespace playdex {

namespace {

// Counts every try, the first included: the fifth clash in a row is thrown.
constexpr int InsertAttempts = 5;

TSqlValue ParameterValue(const TPropertyValue& value) {
    return std::visit(
        [](const auto& held) -> TSqlValue {
            using T = std::decay_t<decltype(held)>;
            // Types not named in a branch go straight to a TSqlValue constructor, so a new
            // alternative of TPropertyValue that no constructor takes fails to compile.
            if constexpr (std::is_same_v<T, TDateTime>)
                return TSqlValue::DateTime(held);
            else if constexpr (std::is_same_v<T, bool>)
                return TSqlValue::Boolean(held);
            else if constexpr (std::is_same_v<T, double>)
                return TSqlValue::Float(held);
            else
                return TSqlValue(held);
        },
        value);
}

}  // namespace

void TPersistantObject::RegisterProperties() {
    static std::once_flag once;
    // Repeated calls register the class once; if the registration throws, the flag stays unset and
    // the next call tries again.
    std::call_once(once, [] {
        PropertyRegistry()
            .Register<TPersistantObject>("TPersistantObject")
            .Property("oid", &TPersistantObject::oid)
            .Property("saveTimestamp", &TPersistantObject::saveTimestamp)
            .Property("savedByUser", &TPersistantObject::savedByUser);
    });
}

void TPersistantObject::StampNew() {
    SetStamp(NewOid(), Now(), SessionUserName());
}

void TPersistantObject::SetStamp(std::int64_t oid, TDateTime saveTimestamp,
                                 std::string savedByUser) {
    FOid = oid;
    FSaveTimestamp = saveTimestamp;
    FSavedByUser = std::move(savedByUser);
}

void TPersistantObject::InsertObject(const std::string& tableName) {
    // The class is polymorphic, so typeid gives the derived class and the messages name that one.
    const std::string className = ClassNameOf(typeid(*this));
    try {
        for (int attempt = 1;; ++attempt) {
            // The query is fetched and bound anew on each round, so a retry carries the new Oid in
            // every parameter that depends on it.
            TQueryPtr query = QueryLibrary().getQuery("#INSERT" + tableName);
            TPropertyAccessor properties(TPropertyObject::Of(*this));
            for (const auto& property : properties.Class().Properties())
                query->SetParam("F" + property.name, ParameterValue(properties.Get(property.name)));
            // Bound after the properties, so the object's own stamp is what stays if a property
            // filled the same parameter.
            query->SetParam("FSaveTimestamp", TSqlValue::DateTime(FSaveTimestamp));
            query->SetParam("FOid", FOid);
            query->SetParam("FSavedByUser", FSavedByUser);
            try {
                query->Execute();
                return;
            } catch (const ESqliteException& e) {
                // Only a primary key clash is worth another try. Whatever is thrown here is caught
                // by the outer handler and becomes the cause inside ESaveObjectException.
                if (e.Kind() != TDatabaseErrorKind::PrimaryKey || attempt == InsertAttempts)
                    throw;
                Logger().warn("The new Oid " + std::to_string(FOid) + " of a " + className +
                              " is taken; trying another");
                // Only the Oid changes; the time and the user of the stamp stay as they were.
                FOid = NewOid();
            }
        }
    } catch (...) {
        throw ESaveObjectException("Cannot save object " + className, std::current_exception());
    }
}

}  // namespace playdex
