/*
 * Walks the rows of the module's shared collection query, filling a caller's object from one row
 * per call. Execute opens the query, and FOpen, FEof and FCount follow its state. GetNextObject
 * moves on after each row and calls Close itself once the last one is read.
 */
#include "db/persistant_collection.h"

#include "base/logging.h"
#include "db/database.h"
#include "db/object_persistant.h"

namespace playdex {

TPersistantCollection::~TPersistantCollection() {
    try {
        // An exception leaving a destructor would end the program, so a failed close is only
        // logged.
        Close();
    } catch (const std::exception& e) {
        Logger().error(e);
    }
}

void TPersistantCollection::Execute(const std::string& sql, const std::vector<TSqlValue>& values) {
    Close();
    TStatement& query = OpenCollectionQuery(sql, values);
    FOpen = true;
    FCount = 0;
    FEof = query.Eof();
    if (FEof) Close();
}

void TPersistantCollection::GetNextObject(TObjectPersistant& object) {
    object.Close();
    if (FEof) return;
    TStatement& query = Components().qPersistantCollection;
    std::string failure;
    try {
        object.Oid = query.FieldByName("Oid").AsString();
        object.TimeStamp = query.FieldByName("SaveTimeStamp").AsDateTime();
        object.Exists = object.ReadFields(query);
        ++FCount;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        try {
            FFailedOid = query.FieldByName("Oid").AsString();
        } catch (const std::exception&) {
            FFailedOid = std::string(32, '0');
        }
    }
    // The step to the next row comes before the throw, so a caller that catches ECollectionGet can
    // go on with the following row instead of meeting the same one again.
    query.Next();
    if (query.Eof()) Close();
    if (!failure.empty()) throw ECollectionGet(failure, FFailedOid);
}

void TPersistantCollection::Close() {
    if (FOpen) Components().qPersistantCollection.Close();
    FOpen = false;
    FEof = true;
}

}  // namespace playdex
