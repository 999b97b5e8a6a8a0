#pragma once
// The newer persistent base: an object whose published properties are its columns, saved by a
// named insert statement whose parameters are "F" + each property's name.
#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/exceptions.h"

namespace playdex {

class ESaveObjectException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "ESaveObjectException"; }
};

class TPersistantObject {
  public:
    virtual ~TPersistantObject() = default;

    std::int64_t oid() const { return FOid; }
    TDateTime saveTimestamp() const { return FSaveTimestamp; }
    const std::string& savedByUser() const { return FSavedByUser; }

    // Runs the statement "#INSERT" + tableName with every published property of the object in
    // its parameter "F" + name, then FSaveTimestamp, FOid and FSavedByUser. An Oid taken by
    // another row is replaced by a fresh one and the insert tried again. Any other failure
    // raises ESaveObjectException "Cannot save object " + class name.
    void InsertObject(const std::string& tableName);

    // Publishes oid, saveTimestamp and savedByUser (read-only); derived classes inherit them.
    static void RegisterProperties();

  protected:
    // The mutable forms stamp a new object: a new Oid, the session's user and now.
    void StampNew();
    // For objects read back from the database.
    void SetStamp(std::int64_t oid, TDateTime saveTimestamp, std::string savedByUser);

  private:
    std::int64_t FOid = 0;
    TDateTime FSaveTimestamp;
    std::string FSavedByUser;
};

}  // namespace playdex
