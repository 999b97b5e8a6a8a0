#pragma once
// A statement and its result set as the rest of the program sees them, whatever engine runs
// them. Opening reads the whole result set, so it holds nothing in the engine while the rows are
// read and can be moved through in both directions; the parameters, the rows, moving through
// them and reading their fields are kept here once. An engine supplies compiling the text,
// binding the values and running it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/db_exceptions.h"
#include "db/sql_value.h"

namespace playdex {

class TConnection;
class TStatement;

// One column of the current row of a statement's result set, read as the program wants it.
class TField {
  public:
    TField(const TStatement& statement, std::size_t index);

    const std::string& FieldName() const;
    std::size_t Index() const { return FIndex; }
    // The cell of the current row; NULL when the result set has no rows.
    const TSqlValue& Value() const;
    bool IsNull() const { return Value().IsNull(); }
    std::string AsString() const { return Value().AsString(); }
    std::int64_t AsInteger() const { return Value().AsInteger(); }
    double AsFloat() const { return Value().AsFloat(); }
    bool AsBoolean() const { return Value().AsBoolean(); }
    // Whole ten-thousandths.
    std::int64_t AsCurrency() const { return Value().AsCurrency(); }
    // A cell that holds no date reads as the zero date (see TSqlValue::AsDateTime).
    TDateTime AsDateTime() const { return Value().AsDateTime(FieldName()); }

  private:
    const TStatement* FStatement;
    std::size_t FIndex;
};

// The parameter list has one entry for each marker in the text, in text order (":name", ":1" or
// "?"), so a marker written twice takes two positions and each is bound on its own.
class TStatement {
  public:
    virtual ~TStatement();
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    // The connection the statement runs on; EDatabaseException when it no longer exists.
    virtual TConnection& Database() const = 0;
    // A read-only statement refuses SQL that would change the database.
    bool ReadOnly() const { return FReadOnly; }

    // Closes, unprepares and rebuilds the parameter list with every value unset (NULL).
    void SetSQL(std::string sql);
    const std::string& SQL() const { return FSql; }

    std::size_t ParamCount() const { return FParamNames.size(); }
    const std::string& ParamName(std::size_t index) const;
    const TSqlValue& Param(std::size_t index) const;
    // Out of range raises EDatabaseException.
    void SetParam(std::size_t index, const TSqlValue& value);
    // Sets every marker of that name (case-insensitive); an unknown name raises
    // EDatabaseException.
    void SetParam(std::string_view name, const TSqlValue& value);
    bool HasParam(std::string_view name) const;

    // Compiles the text, opening a closed connection; the engine's errors are raised as they
    // come, text it cannot run as EDatabaseException.
    void Prepare();
    void Unprepare();
    virtual bool IsPrepared() const = 0;

    // Runs the statement and reads its whole result set; nothing happens when already open.
    // Given `keepRows` above 0, only that many rows are kept: the rest are counted, not read,
    // so a long result costs no memory (RowsFound gives them all). A statement that counts its
    // own rows in column `countedIn` (the same number in every row) is not read beyond
    // `keepRows` at all: RowsFound is then that column's value.
    void Open(std::size_t keepRows = 0, std::string_view countedIn = {});
    void Close();
    bool IsOpen() const { return FOpen; }
    // Runs a statement that gives no rows; RowsAffected then tells how many rows it changed.
    void Execute();
    std::int64_t RowsAffected() const { return FRowsAffected; }
    // Set when closing the connection finalised this statement; cleared by the next Open or
    // Prepare.
    bool ClosedByDatabase() const { return FClosedByDatabase; }

    // Moving through the result set, as a desktop data set does: First sets Bof, Last moves to
    // the last row and sets Eof, Next past the last row sets Eof.
    void First();
    void Next();
    void Last();
    // Moves by n rows (negative: back), stopping at either end; gives the rows actually moved.
    std::int64_t MoveBy(std::int64_t rows);
    bool Eof() const;
    bool Bof() const;
    // The rows kept.
    std::int64_t RecordCount() const;
    // Every row the last Open found, kept or not.
    std::int64_t RowsFound() const;
    // 1 for the first row; 0 when there are none.
    std::int64_t RecNo() const;
    // Moves to the first row whose column holds the value (compared as text); false and no move
    // when there is none.
    bool Locate(std::string_view column, const TSqlValue& value);

    std::size_t FieldCount() const;
    TField Field(std::size_t index) const;
    // An unknown column raises EDatabaseException.
    TField FieldByName(std::string_view name) const;
    // The column's index (case-insensitive), or -1.
    int FindField(std::string_view name) const;
    const std::vector<std::string>& FieldNames() const { return FColumns; }

  protected:
    using TRow = std::vector<TSqlValue>;

    explicit TStatement(bool readOnly);

    // The text with each marker replaced by "?1", "?2", ... and the values in the same order.
    const std::string& NumberedSQL() const { return FNumbered; }
    const std::vector<TSqlValue>& ParamValues() const { return FParams; }

    // What an engine does. Compile makes the statement from NumberedSQL() on the open
    // connection and gives the names of its columns; Release frees it (nothing when there is
    // none). Fetch binds the values, runs it and gives the first `keep` rows (every row when 0)
    // with the number of rows found in `found` (when `countRest` is false it stops after `keep`
    // rows and `found` is only the rows it read); Run binds the values, runs a
    // statement that gives no rows and gives the number of rows it changed. Neither keeps
    // anything of the run in the engine.
    virtual std::vector<std::string> Compile() = 0;
    virtual void Release() = 0;
    virtual std::vector<TRow> Fetch(std::size_t keep, std::int64_t& found,
                                    bool countRest = true) = 0;
    virtual std::int64_t Run() = 0;

    // The connection is closing: the statement is closed and unprepared, and says so when it
    // was in use.
    void ConnectionClosing();

  private:
    friend class TField;
    void CheckOpen() const;
    const TSqlValue& Cell(std::size_t column) const;

    bool FReadOnly;
    std::int64_t FRowsFound = 0;
    std::string FSql;
    std::string FNumbered;
    std::vector<std::string> FParamNames;
    std::vector<TSqlValue> FParams;
    std::vector<std::string> FColumns;
    std::vector<TRow> FRows;
    bool FOpen = false;
    bool FClosedByDatabase = false;
    std::size_t FRow = 0;
    bool FEof = true;
    bool FBof = true;
    std::int64_t FRowsAffected = 0;
};

// Splits SQL text into its parameter markers (names in text order; "" for "?") and the text
// with each marker replaced by "?1", "?2", ... A numbered marker written again ("?1" twice) is
// the same parameter and gets the same number. Quoted text, quoted names and comments are left
// alone, as is PostgreSQL's "::" cast.
void TranslateParameterMarkers(std::string_view sql, std::vector<std::string>& names,
                               std::string& translated);

}  // namespace playdex
