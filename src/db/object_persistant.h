#pragma once
// Persistent objects: one object in memory for one row of one table, keyed by its Oid. The base
// builds every statement that reads, inserts, updates and deletes the row; a derived class
// describes its table's columns once (db/persistant_columns.h), from which the base writes, reads,
// resets and sizes them, and may check itself. Every value goes into the statements as a bound
// parameter.
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "db/db_exceptions.h"
#include "db/extra_field_memo.h"
#include "db/persistant_columns.h"
#include "db/sql_value.h"

namespace playdex {

class TStatement;

// The characters an entry field allows for a value of a kind other than String (whose width the
// schema gives): a member number, an amount of money, a date; 0 for no limit.
int EntryWidth(TFieldKind kind);

// A column and the value to store in it.
struct TFieldValue {
    std::string name;
    TSqlValue value;
};
using TFieldValues = std::vector<TFieldValue>;

// A text longer than its column allows; nothing was saved.
class EFieldTooLongException : public EDatabaseException {
  public:
    using EDatabaseException::EDatabaseException;
    std::string ClassName() const override { return "EFieldTooLongException"; }
};

class TObjectPersistant {
  public:
    TObjectPersistant();
    virtual ~TObjectPersistant();
    TObjectPersistant(const TObjectPersistant&) = default;
    TObjectPersistant& operator=(const TObjectPersistant&) = default;

    // The decimal text of the row's Oid; "" when the object stands for no row.
    std::string Oid;
    // The moment of the last insert or update (column SaveTimeStamp).
    TDateTime TimeStamp;
    // True while the object stands for an existing row.
    bool Exists = false;
    // "UNKNOWN" until a derived class names its table.
    std::string TableName = "UNKNOWN";

    // Loads the first row of the table that meets the condition (SQL with "?" or ":name"
    // markers, bound to the values in order); gives whether there was one.
    virtual bool OpenWhere(const std::string& condition, const std::vector<TSqlValue>& values = {});
    // The class's columns; the base describes none.
    virtual const TColumnList& Columns() const;
    // The columns and values to insert and update: the described columns.
    virtual void GetFields(TFieldValues& fields) const;
    // Copies the described columns from the current row; gives success. False when the class
    // describes no columns.
    virtual bool ReadFields(const TStatement& row);
    // Whether the object may be saved.
    virtual bool Valid() const;
    // The characters an entry field for a described column should allow: the schema's width for
    // text, a width by kind for the others (EntryWidth); 0 when there is no limit or no such
    // column.
    virtual int FieldWidth(std::string_view name) const;
    // Forgets the row and puts every described column's default back.
    virtual void Close();
    // Deletes the row and forgets it.
    virtual bool Delete();
    // Opens by the class's natural key; the base takes the key as an Oid.
    virtual bool Open(const std::string& key);

    // Inserts the object as a new row with a new Oid; an Oid that clashes with another row's is
    // replaced by a fresh one and the insert tried again. Engine failures reach the caller.
    bool New();
    // Updates the row, stamped now or at the given moment. Raises for an object that stands for
    // no row, an invalid one, a text too long for its column and a row that is no longer there.
    bool Save();
    bool SaveWithTimestamp(TDateTime moment);
    // Reads the row again; false when the object stands for no row or the row is gone.
    bool Load();
    // Opens the row of the Oid held in `Oid`; false for an Oid that is not a number.
    bool OpenOid();
    // Takes the object from the current row of any result set with the column Oid and the
    // class's columns.
    bool OpenRecord(const TStatement& row);
    // Whether exactly one row of the table has the Oid.
    bool ObjectExisits(const std::string& oid);
    // Inserts the object with a given Oid and time stamp (data from elsewhere); raises when the
    // object already stands for a row.
    void NewImport(const std::string& oid, TDateTime timeStamp);

    // The class's name for messages: "TToy".
    std::string ClassName() const;

  private:
    // Raises EFieldTooLongException when a text value is longer than its column allows.
    void CheckTextWidths(const TFieldValues& fields) const;
    void Insert(std::int64_t oid, TDateTime timeStamp);
};

// A persistent object with the memo column ExtraFields of extra values.
class TObjectExtPersistant : public TObjectPersistant {
  public:
    // The memo as read from the row, until first used through ExtraFieldList().
    std::string ExtraFieldsText;

    // The described columns and the memo.
    void GetFields(TFieldValues& fields) const override;
    bool ReadFields(const TStatement& row) override;
    void Close() override;

    // The memo's lines, made from the text on first use.
    TExtraFieldMemo& ExtraFieldList();
    // The memo as it is to be stored.
    std::string ExtraFieldsMemo() const;
    // The memo as the class stores it; the memo itself unless a class keeps more in it.
    virtual std::string StoredExtraFields() const;

    // A value; a list's items each followed by CR LF.
    std::string GetExtraField(std::string_view name);
    // The items of a list value, or the lines of a single value.
    std::vector<std::string> GetExtraFieldList(std::string_view name);
    bool IsExtraFieldList(std::string_view name);
    // Stores the lines of the text as a list value.
    void SetExtraFieldList(std::string_view name, std::string_view lines);
    // Stores a single value; an empty one removes the field.
    void SetExtraField(std::string_view name, std::string_view value);

  private:
    TExtraFieldMemo FList;
    bool FListMade = false;
};

}  // namespace playdex
