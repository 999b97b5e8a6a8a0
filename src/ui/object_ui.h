#pragma once
// The base of every screen that shows one record (a toy, a member, a child, a branch ...) with
// the cycle view, edit, save or cancel, new, and delete.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/object_persistant.h"
#include "ui/memory_ui.h"

namespace playdex {

enum class TObjectState { View = 0, Edit = 1, New = 2, Cancelled = 3, Deleted = 4 };

class TUIObject : public TMemoryUI {
  public:
    ~TUIObject() override;

    void GenerateDocument() override;
    void ProcessForm(const std::string& button, const TFormFields& pairs) override;

    // Open the record by its Oid (at most 32 characters, a number) or by its natural key.
    bool OpenOid(const std::string& oid);
    bool Open(const std::string& key);
    // Writes the errors the user must correct, then forgets them.
    void ShowFieldErrors();
    // The same block as text, for a page that shows it inside its form; "" without errors.
    std::string FieldErrorsHTML();
    // The same block in a row of its own under the buttons of a record's table (an empty label
    // cell, then a cell spanning `span` columns when above 1); nothing without errors.
    void AddFieldErrorsRow(THTMLTable& table, int span = 1);

    std::unique_ptr<TObjectPersistant> Record;
    TObjectState State = TObjectState::View;
    std::vector<std::string> FieldErrors;

  protected:
    // What a refused save had in its entries, by entry name, so that nothing typed is lost;
    // each screen says when it forgets them.
    std::map<std::string, std::string> Typed;
    // A save refused for the entry: the message joins FieldErrors and what was typed stays in
    // the entry.
    void RefuseEntry(const std::string& entry, const std::string& typed,
                     const std::string& message);
    // Takes the posted text of the entry into `into` when it fits the record's column of that
    // name, counted in characters as the save counts them; otherwise refuses the entry with
    // "The " + label + " can be at most N characters long" and gives false.
    bool TakeText(const TFormFields& pairs, const std::string& entry, const std::string& label,
                  std::string& into);
    // The typed text of an entry that was refused, else the record's value as text.
    std::string EntryText(const std::string& name, const std::string& value) const;

    // Called before the record is freed.
    virtual void ReleaseRecord() {}
    // Takes the submitted values into the record; false (with FieldErrors) when they cannot be
    // saved. The base takes nothing.
    virtual bool ReadForm(const TFormFields& pairs);
    virtual void ShowView() {}
    virtual void ShowEdit() {}
    virtual void ShowNew() { ShowEdit(); }
    virtual void AfterSave() {}
    // Whether the record may be deleted; `reason` says why not.
    virtual bool CanDelete(std::string& reason);
    // Deletes the record; false when it could not (the caller shows the error page).
    virtual bool DoDelete();
    virtual std::string RecordTitle() const { return "-untitled-"; }
    virtual void BeforeTable() {}
    virtual void AfterTable() {}

  private:
    // Saves (or, for a new record, inserts) inside a transaction of the screen's own.
    void SaveRecord();
    // Asks first; an answer of No leaves the page as it was.
    void DeleteRecord();
};

}  // namespace playdex
