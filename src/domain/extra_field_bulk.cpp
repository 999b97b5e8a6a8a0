/*
 * Sets or removes one extra field across all members or all toys. The public functions choose the
 * kind of record and supply the change; a shared loop reads each row into one reused object,
 * applies the change and saves the record if it was changed. The loop commits once, after the last
 * record, while a progress object shows how far the run has got.
 */
#include "domain/extra_field_bulk.h"

#include <memory>

#include "base/logging.h"
#include "base/program.h"
#include "base/status.h"
#include "base/text.h"
#include "db/database.h"
#include "db/persistant_collection.h"
#include "domain/extra_field.h"
#include "domain/member.h"
#include "domain/toy.h"

namespace playdex {

namespace {

// The rows of a kind of record and an object to read each into.
struct TRecordKind {
    // The table and order names are joined straight into the SQL text, so they must stay fixed
    // names and never come from input.
    std::string table;
    std::string orderBy;
    // One object serves the whole run: each row is read over the one before, so nothing may keep a
    // reference to it between records.
    std::unique_ptr<TObjectExtPersistant> record;
};

TRecordKind MemberRecords() {
    return {"Members", "MemNum", std::make_unique<TMember>()};
}

TRecordKind ToyRecords() {
    return {"Toys", "ToyNum", std::make_unique<TToy>()};
}

// The status component's progress for one run, ended however the run ends.
class TRunProgress {
  public:
    // There may be no application window; the pointer is then null and every progress call does
    // nothing.
    explicit TRunProgress(const std::string& status) : FApp(WindowApp()) {
        if (FApp) FApp->SetStatus(status);
    }
    // Also runs when an exception leaves the run, so the status text is cleared after a failure
    // too.
    ~TRunProgress() {
        if (!FApp) return;
        FApp->StartProgress(100, 100);
        FApp->SetStatus("");
    }
    // A copy would end the progress a second time when it was destroyed.
    TRunProgress(const TRunProgress&) = delete;
    TRunProgress& operator=(const TRunProgress&) = delete;

    void Start(int total) {
        if (FApp) FApp->StartProgress(0, total);
    }
    void Step(int done) {
        if (FApp) FApp->StepProgress(done);
    }

  private:
    TApp* FApp;
};

// Calls `change` for every record of the kind in order, inside one transaction; `change` gives
// whether it changed (and so must save) the record.
template <class Change>
void ForEveryRecord(TRecordKind& kind, TRunProgress& progress, Change change) {
    const std::string sql = "SELECT * FROM " + kind.table + " ORDER BY " + kind.orderBy;
    progress.Start(static_cast<int>(CountOf("SELECT count(*) FROM " + kind.table)));
    // An exception from a change or a save skips the commit below, which undoes the records
    // already saved in this run.
    TTransaction transaction;
    TPersistantCollection collection;
    collection.Execute(sql);
    int done = 0;
    while (!collection.Eof()) {
        collection.GetNextObject(*kind.record);
        // A record that does not exist is passed over before the change is called, so it enters
        // none of the counts.
        if (kind.record->Exists && change(*kind.record)) kind.record->Save();
        // Counts records left unchanged as well, so the progress still reaches the total.
        progress.Step(++done);
    }
    transaction.Commit();
}

int SetForAll(TRecordKind kind, const std::string& name, const std::string& value,
              bool overwrite, bool asList) {
    TRunProgress progress("Set " + name);
    int saved = 0;
    ForEveryRecord(kind, progress, [&](TObjectExtPersistant& record) {
        // A value of blanks alone counts as no value and is replaced even with `overwrite` off.
        if (!overwrite && !Trim(record.GetExtraField(name)).empty()) return false;
        if (asList)
            record.SetExtraFieldList(name, value);
        else
            record.SetExtraField(name, value);
        // Counted before the save takes place, but a save that throws ends the run, so the caller
        // never receives a count that is too high.
        ++saved;
        return true;
    });
    return saved;
}

}  // namespace

bool RemoveFromAllRecords(const TExtraField& definition, int& removed, int& without) {
    // Cleared first, so an unknown kind of record or a failed run leaves both counts at 0.
    removed = 0;
    without = 0;
    TRecordKind kind;
    if (definition.Object == ToyObject) {
        kind = ToyRecords();
    } else if (definition.Object == MemberObject) {
        kind = MemberRecords();
    } else {
        Logger().error("Object type \"" + definition.Object + "\" is not one of " +
                       "\"Member\",\"Toy\"");
        return false;
    }
    TRunProgress progress("Open " + definition.Object);
    // Counted apart from the caller's variables and handed over only after the commit, so a run
    // that was rolled back reports no removals.
    int removedHere = 0;
    int withoutHere = 0;
    ForEveryRecord(kind, progress, [&](TObjectExtPersistant& record) {
        // Looks for the name in the record's list, so records without the field are not saved
        // needlessly.
        if (record.ExtraFieldList().IndexOfName(definition.Name) < 0) {
            ++withoutHere;
            return false;
        }
        record.SetExtraField(definition.Name, "");
        ++removedHere;
        return true;
    });
    removed = removedHere;
    without = withoutHere;
    return true;
}

int SetForAllMembers(const std::string& name, const std::string& value, bool overwrite,
                     bool asList) {
    return SetForAll(MemberRecords(), name, value, overwrite, asList);
}

int SetForAllToys(const std::string& name, const std::string& value, bool overwrite,
                  bool asList) {
    return SetForAll(ToyRecords(), name, value, overwrite, asList);
}

}  // namespace playdex
