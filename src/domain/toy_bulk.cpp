/*
 * Builds SQL over the table Toys that reaches many rows in one statement, with each value bound to
 * a question mark. The charge change and the deletion each use one WHERE text and one value list
 * twice: first to look (a count, or the toy numbers), then to write, so both steps select by the
 * same rule. The charge change counts and asks before its transaction begins, while the deletion
 * reads and deletes inside one transaction. Leaving either function before Commit leaves the rows
 * as they were.
 */
#include "domain/toy_bulk.h"

#include <vector>

#include "db/database.h"
#include "domain/categories.h"
#include "domain/user_notices.h"

namespace playdex {

namespace {

// Text and values must grow together: question marks are filled by position, so a value added out
// of turn would be compared with the wrong column.
void AddCondition(TSqlCondition& condition, const std::string& text,
                  const std::vector<TSqlValue>& values) {
    if (!condition.Empty()) condition.text += " AND ";
    condition.text += text;
    condition.values.insert(condition.values.end(), values.begin(), values.end());
}

}  // namespace

bool ChangeHireCharges(int direction, std::string_view category, std::string_view branch,
                       std::int64_t lower, std::int64_t upper, std::int64_t amount) {
    const bool lowering = direction < 0;
    std::string update = "UPDATE Toys";
    std::vector<TSqlValue> updateValues;
    if (lowering) {
        // Clamped here rather than by a second statement, which would also touch toys that were
        // not counted.
        update +=
            " SET HireCharge = CASE WHEN COALESCE(HireCharge, 0) - ? < 0 THEN 0 "
            "ELSE COALESCE(HireCharge, 0) - ? END";
        // The amount is bound twice because the CASE has two question marks, one in the test and
        // one in the result.
        updateValues = {TSqlValue::Currency(amount), TSqlValue::Currency(amount)};
    } else if (direction == 0) {
        update += " SET HireCharge = ?";
        updateValues = {TSqlValue::Currency(amount)};
    } else {
        update += " SET HireCharge = COALESCE(HireCharge, 0) + ?";
        updateValues = {TSqlValue::Currency(amount)};
    }

    TSqlCondition condition;
    const TSqlCondition ofCategory = CategoryCondition(category);
    if (!ofCategory.Empty()) AddCondition(condition, ofCategory.text, ofCategory.values);
    if (branch != AllMarker) AddCondition(condition, "Branch = ?", {std::string(branch)});
    // When the amount reaches the lower limit, toys charged no more than the amount are left out.
    // With lower 10000, upper 50000 and amount 20000, a charge of 20000 is not touched, while
    // 20001 becomes 1.
    if (lowering && amount >= lower)
        AddCondition(condition, "(COALESCE(HireCharge, 0) > ? AND COALESCE(HireCharge, 0) <= ?)",
                     {TSqlValue::Currency(amount), TSqlValue::Currency(upper)});
    else
        AddCondition(condition, "(COALESCE(HireCharge, 0) >= ? AND COALESCE(HireCharge, 0) <= ?)",
                     {TSqlValue::Currency(lower), TSqlValue::Currency(upper)});
    // The charge range is added in both branches above, so the condition is never empty and WHERE
    // always has text after it.
    const std::string where = " WHERE " + condition.text;

    const std::int64_t count = QueryLibrary().getIntegerWithParameters(
        "SELECT count(*) FROM Toys" + where, condition.values);
    if (!AskUserYesNo("Are you sure you want to change the hire charges of " +
                      std::to_string(count) + " records?"))
        return true;

    // The SET clause comes before WHERE in the statement, so its values must come first in the
    // list.
    std::vector<TSqlValue> values = updateValues;
    values.insert(values.end(), condition.values.begin(), condition.values.end());
    TTransaction transaction;
    ExecSQL(update + where, values);
    transaction.Commit();
    return true;
}

// Uses the same condition as DeleteWrittenOffToys, and gives 0 when `from` is later than `to`.
std::int64_t CountWrittenOffToys(TDateTime from, TDateTime to) {
    return QueryLibrary().getIntegerWithParameters(
        "SELECT count(*) FROM Toys WHERE WrittenOff = 1 AND DateWrittenOff >= ? AND "
        "DateWrittenOff <= ?",
        {TSqlValue::Date(from), TSqlValue::Date(to)});
}

std::vector<TToyNumber> DeleteWrittenOffToys(TDateTime from, TDateTime to) {
    static const std::string where =
        " FROM Toys WHERE WrittenOff = 1 AND DateWrittenOff >= ? AND DateWrittenOff <= ?";
    const std::vector<TSqlValue> dates = {TSqlValue::Date(from), TSqlValue::Date(to)};
    // Begun before the SELECT, so that reading the numbers and deleting the rows belong to one
    // transaction.
    TTransaction transaction;
    std::vector<TToyNumber> deleted;
    TQueryPtr query = QueryLibrary().getQueryWithParameters("SELECT ToyNum" + where, dates);
    for (query->Open(); !query->Eof(); query->Next()) {
        deleted.emplace_back();
        deleted.back().SetStoredText(query->Field(0).AsString());
    }
    // The reading query is finished before the same table is deleted from.
    QueryLibrary().close(*query);
    ExecSQL("DELETE" + where, dates);
    transaction.Commit();
    return deleted;
}

}  // namespace playdex
