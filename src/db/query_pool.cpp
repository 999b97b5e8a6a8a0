#include "db/query_pool.h"

#include <string>

namespace playdex {

void TQueryPool::add(TSqliteStatement* query) {
    FQueries.push_back(query);
}

TQueryPtr TQueryPool::getQueryFromPool() {
    if (FNext >= FQueries.size()) throw EQueryPoolIsEmptyException("");
    TSqliteStatement* entry = FQueries[FNext];
    DatabaseAssert(entry != nullptr, "Pool[" + std::to_string(FNext) + " / " +
                                         std::to_string(FQueries.size() - 1) + "] has nil query");
    FNext = (FNext + 1) % FQueries.size();
    return std::make_unique<TSqliteStatement>(entry->Database(), entry->ReadOnly());
}

}  // namespace playdex
