/*
 * Walks a query's rows for a template, using the query's open state as the sign that rows remain.
 * first opens it, hasMoreItemsInList tests it, and next closes it at the end, after which further
 * calls do nothing.
 */
#include "framework/iterators.h"

#include "base/property_registry.h"
#include "db/statement.h"

namespace playdex {

void PublishIteratorProperties() {
    static const bool published = [] {
        PropertyRegistry()
            .Register<TDataSetIterator>("TDataSetIterator")
            .Field("maxSize", &TDataSetIterator::maxSize);
        // Has to follow the registration above, because the result of Find is dereferenced at
        // once.
        PropertyRegistry()
            .Register<TResultSetIterator>("TResultSetIterator")
            .Inherit<TDataSetIterator>(*PropertyRegistry().Find<TDataSetIterator>());
        return true;
    }();
    (void)published;
}

TDataSetIterator::TDataSetIterator(TQueryPtr dataSet) : FDataSet(std::move(dataSet)) {
    if (!FDataSet) throw EAssertionFailed("DataSet is nil");
    PublishIteratorProperties();
}

void TDataSetIterator::first() {
    try {
        FDataSet->Open();
        FDataSet->First();
        if (FDataSet->RecordCount() == 0) FDataSet->Close();
    } catch (...) {
        // Wraps the original exception and adds the SQL text and parameter count.
        throw EOpenIteratorDataSetException(
            "Cannot open " + className() + " with SQL \"" + FDataSet->SQL() + "\" and " +
                std::to_string(FDataSet->ParamCount()) + " parameters ",
            std::current_exception());
    }
}

bool TDataSetIterator::hasMoreItemsInList() {
    return FDataSet->IsOpen() && !FDataSet->Eof();
}

void TDataSetIterator::next() {
    if (!FDataSet->IsOpen()) return;
    FDataSet->Next();
    // The limit is tested after the step: with maxSize 10, record number 11 is the first to exceed
    // it.
    if (maxSize > 0 && FDataSet->RecNo() > maxSize) FDataSet->Last();
    if (FDataSet->Eof()) FDataSet->Close();
}

TViewFeeder::TViewFeeder(std::unique_ptr<TIterator> iterator, TContext* context)
    : FIterator(std::move(iterator)), FContext(context) {
    if (!FIterator) throw EViewFeederCreateException("Iterator is nil");
}

}  // namespace playdex
