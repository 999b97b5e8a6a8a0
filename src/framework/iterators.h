#pragma once
// Lists that a template repeats a block for: iterators over a query's rows, and feeders that put
// the current row's values into the context as plain names.
#include <memory>

#include "db/query_pool.h"
#include "framework/framework_objects.h"

namespace playdex {

class TContext;

class TIterator : public TFrameworkObject {
  public:
    virtual bool hasMoreItemsInList() = 0;
    virtual void first() = 0;
    virtual void next() = 0;
};

// The rows of a query. The template reads the current row through the iterator's published
// properties (those of the class derived for the query).
class TDataSetIterator : public TIterator {
  public:
    // Without a query raises EAssertionFailed "DataSet is nil".
    explicit TDataSetIterator(TQueryPtr dataSet);

    // Opens the query; a query without rows is closed at once. A failure raises
    // EOpenIteratorDataSetException.
    void first() override;
    bool hasMoreItemsInList() override;
    // The next row; past `maxSize` rows (when positive) or past the last row the list ends and
    // the query is closed.
    void next() override;

    TStatement& dataSet() const { return *FDataSet; }
    // -1: no limit.
    int maxSize = -1;

  private:
    TQueryPtr FDataSet;
};

// The same over a result set the query library handed out.
class TResultSetIterator : public TDataSetIterator {
  public:
    using TDataSetIterator::TDataSetIterator;
};

// Publishes the properties of TDataSetIterator and TResultSetIterator ("maxSize"), so that the
// classes derived for a query can inherit them; done at the latest when an iterator is made.
void PublishIteratorProperties();

// An iterator together with the context it feeds: for each item, `feed` puts the item's values
// into the context under plain names for the repeated block to read.
class TViewFeeder : public TFrameworkObject {
  public:
    // Without an iterator raises EViewFeederCreateException "Iterator is nil".
    TViewFeeder(std::unique_ptr<TIterator> iterator, TContext* context);

    virtual void feed() {}
    TIterator& iterator() const { return *FIterator; }
    TContext* context() const { return FContext; }

  private:
    std::unique_ptr<TIterator> FIterator;
    TContext* FContext;
};

}  // namespace playdex
