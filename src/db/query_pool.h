#pragma once
// A source of queries. The pool lists the module's pooled queries and hands them out in turn,
// but what the caller receives is a new statement on the same connection (and as read-only as
// the pooled one), owned by the caller: a result set is never closed under its reader because
// some later request drew the same pool entry.
#include <cstddef>
#include <memory>
#include <vector>

#include "db/statement.h"

namespace playdex {

using TQueryPtr = std::unique_ptr<TStatement>;

class TQueryPool {
  public:
    // The pool does not own the queries.
    void add(TStatement* query);
    std::size_t count() const { return FQueries.size(); }
    // Raises EQueryPoolIsEmptyException (empty message) when the pool has no queries, and
    // EDatabaseAssertion "Pool[i / last] has nil query" for a null entry.
    TQueryPtr getQueryFromPool();

  private:
    std::vector<TStatement*> FQueries;
    std::size_t FNext = 0;
};

}  // namespace playdex
