/*
 * Hands out the listed queries in rotation, using an entry only for its connection and read-only
 * setting; the index wraps, so with three entries index 2 is followed by 0.
 */
#include "db/query_pool.h"

#include <string>

#include "db/connection.h"

namespace playdex {

void TQueryPool::add(TStatement* query) {
    FQueries.push_back(query);
}

TQueryPtr TQueryPool::getQueryFromPool() {
    if (FNext >= FQueries.size()) throw EQueryPoolIsEmptyException("");
    TStatement* entry = FQueries[FNext];
    DatabaseAssert(entry != nullptr, "Pool[" + std::to_string(FNext) + " / " +
                                         std::to_string(FQueries.size() - 1) + "] has nil query");
    FNext = (FNext + 1) % FQueries.size();
    return entry->Database().NewStatement(entry->ReadOnly());
}

}  // namespace playdex
