#pragma once
// Objects read one by one from a query: a collection runs the statement on the module's
// collection query and fills a given object from each row in turn. Only one collection can be
// read at a time.
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "db/sql_value.h"

namespace playdex {

class TObjectPersistant;

// Reading a row into an object failed: the failure's message and the Oid of that row.
class ECollectionGet : public ENestedException {
  public:
    ECollectionGet(std::string message, std::string oid)
        : ENestedException(std::move(message)), FOid(std::move(oid)) {}
    std::string ClassName() const override { return "ECollectionGet"; }
    const std::string& Oid() const { return FOid; }

  private:
    std::string FOid;
};

class TPersistantCollection {
  public:
    ~TPersistantCollection();

    // Opens the statement (values bound in order); an empty result is at its end at once.
    void Execute(const std::string& sql, const std::vector<TSqlValue>& values = {});
    // Closes the object and, unless at the end, fills it from the current row and moves on;
    // the collection closes itself after the last row. Raises ECollectionGet.
    void GetNextObject(TObjectPersistant& object);
    void Close();

    bool Eof() const { return FEof; }
    // The number of objects read, or -1 at the end.
    int Position() const { return FEof ? -1 : FCount; }
    // The Oid of the row that last failed.
    const std::string& FailedOid() const { return FFailedOid; }

  private:
    bool FOpen = false;
    bool FEof = true;
    int FCount = 0;
    std::string FFailedOid;
};

}  // namespace playdex
