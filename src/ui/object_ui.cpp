/*
 * Runs a record screen as a small state machine. ProcessForm maps a button and the present State
 * to an action, the action changes State, and GenerateDocument picks the page from it, so State
 * has to be set before the page is made. On Save, ReadForm moves the posted values into Record;
 * refused entries leave messages in FieldErrors and their text in Typed for the edit page to show
 * again. Derived screens supply the fields through the virtual hooks, while transactions, error
 * pages and the delete question are handled here.
 */
#include "ui/object_ui.h"

#include "base/logging.h"
#include "base/status.h"
#include "base/text.h"
#include "db/database.h"
#include "db/oid.h"
#include "html/html_text.h"
#include "ui/error_pages.h"
#include "ui/navigation.h"
#include "ui/screen_pages.h"

namespace playdex {

namespace {

constexpr std::size_t MaxOidLength = 32;

}  // namespace

TUIObject::~TUIObject() {
    if (Record) ReleaseRecord();
}

bool TUIObject::OpenOid(const std::string& oid) {
    // Checked before the assignment, so a refused oid leaves the record's present Oid alone.
    if (!Record || oid.size() > MaxOidLength || !ParseOid(oid)) return false;
    Record->Oid = oid;
    return Record->OpenOid();
}

bool TUIObject::Open(const std::string& key) {
    return Record && Record->Open(key);
}

void TUIObject::ShowFieldErrors() {
    Document.Append(FieldErrorsHTML());
}

std::string TUIObject::FieldErrorsHTML() {
    if (FieldErrors.empty()) return {};
    THTMLTable list;
    list.AddBulletList(HTMLEscapeAll(FieldErrors));
    // Emptied once the list is built, so a second call for the same page returns an empty string
    // and the errors are not shown twice.
    FieldErrors.clear();
    return "<div class=\"error\">Before you can save please correct these fields:<br/>" +
           list.GetText() + "</div>";
}

void TUIObject::AddFieldErrorsRow(THTMLTable& table, int span) {
    // Tested before the row starts, so a page without errors gets no empty row.
    if (FieldErrors.empty()) return;
    table.StartRow();
    table.AddItem("");
    if (span > 1)
        table.StartItemSpan(1, span);
    else
        table.StartItem();
    table.Append(FieldErrorsHTML());
    table.EndItem();
    table.EndRow();
}

void TUIObject::RefuseEntry(const std::string& entry, const std::string& typed,
                            const std::string& message) {
    FieldErrors.push_back(message);
    Typed[entry] = typed;
}

bool TUIObject::TakeText(const TFormFields& pairs, const std::string& entry,
                         const std::string& label, std::string& into) {
    const std::string typed = pairs.Value(entry);
    const int width = Record ? Record->FieldWidth(entry) : 0;
    // A width of 0 means no limit is applied. With a width of 20, 20 characters are taken and 21
    // are refused, and a refusal leaves `into` unchanged.
    if (width > 0 && CharacterCount(typed) > static_cast<std::size_t>(width)) {
        RefuseEntry(entry, typed,
                    "The " + label + " can be at most " + std::to_string(width) +
                        " characters long");
        return false;
    }
    into = typed;
    return true;
}

std::string TUIObject::EntryText(const std::string& name, const std::string& value) const {
    // Presence decides, not content: an entry refused while blank shows blank again rather than
    // the record's value.
    const auto typed = Typed.find(name);
    return typed != Typed.end() ? typed->second : value;
}

bool TUIObject::ReadForm(const TFormFields&) {
    // Drops the messages of the previous attempt but not Typed. Returning false means that a
    // screen without its own ReadForm never reaches SaveRecord through the Save button.
    FieldErrors.clear();
    return false;
}

bool TUIObject::CanDelete(std::string& reason) {
    reason = "Delete has not yet been implemented.";
    return false;
}

bool TUIObject::DoDelete() {
    // Needs a Record; DeleteRecord has checked that before it calls this.
    return Record->Delete();
}

void TUIObject::GenerateDocument() {
    Document.Clear();
    if (State == TObjectState::Cancelled) {
        Host().Navigation().QueueHome();
        MessagePage(Document, "Cancelled.", "cancel.png");
        return;
    }
    // Handled ahead of the record checks, because this page needs no record and a deleted one
    // should not be reported as not found.
    if (State == TObjectState::Deleted) {
        Document.Append("<html>");
        Document.Append("<BODY>");
        Document.AddLine("<br/><br/><br/><br/>");
        THTMLTable table;
        table.StartTable();
        table.StartRow();
        table.StartItem();
        table.AddImage("cancel.png", false);
        table.EndItem();
        table.StartItemAlign(THAlign::Left, TVAlign::Bottom);
        table.Append("Deleted.<br/>");
        table.Append("<p>");
        table.AddLink("home", "Back to menu");
        table.Append("</p>");
        table.EndItem();
        table.EndRow();
        table.EndTable();
        Document.AddTable(table);
        Document.Append("</BODY>");
        Document.Append("</html>");
        return;
    }
    if (!Record) {
        WriteErrorPage(2,
                       "The object " + ClassName() +
                           " tried to generate a document but no source object is assigned.",
                       Document);
        return;
    }
    // A new record is not in the database yet, so New is exempt from the existence check.
    if (!Record->Exists && State != TObjectState::New) {
        MessagePage(Document, "No record has this number. Click [Back]", "cancel.png");
        return;
    }
    Document.Append("<html>");
    // The title is escaped here, so RecordTitle should return plain text; escaping it there as
    // well would show the entities.
    Document.AddHead(HTMLEscape(RecordTitle()));
    Document.Append("<BODY>");
    BeforeTable();
    if (State == TObjectState::View)
        ShowView();
    else if (State == TObjectState::Edit)
        ShowEdit();
    else
        ShowNew();
    AfterTable();
    Document.Append("</BODY>");
    Document.Append("</html>");
}

void TUIObject::SaveRecord() {
    const bool creating = State == TObjectState::New;
    bool began = false;
    try {
        // The screen's own transaction: saving inside someone else's could not be undone alone.
        began = BeginTransaction();
        if (!began) throw EDatabaseException("A database transaction is already running");
        if (!(creating ? Record->New() : Record->Save()))
            throw EDatabaseException("The record was not written");
        CommitTransaction(began);
    } catch (const std::exception& e) {
        Logger().error(e);
        // An exception from the rollback would otherwise leave this handler and skip the error
        // page below. State is not changed on failure, so another Save takes the same path again.
        try {
            RollbackTransaction(began);
        } catch (const std::exception& failure) {
            Logger().error(failure);
        }
        WriteErrorPage(2,
                       (creating ? "Cannot create object " : "Cannot save object ") +
                           Record->ClassName(),
                       Document, ExceptionText(e));
        return;
    }
    // Runs while State is still Edit or New, so an override can tell an update from an insert.
    AfterSave();
    State = TObjectState::View;
    GenerateDocument();
}

void TUIObject::DeleteRecord() {
    if (!Record) return;
    std::string reason;
    // Asked before the question, so the user is not made to confirm a delete that would then be
    // refused.
    if (!CanDelete(reason)) {
        Host().App().ShowMessage(TMessageKind::Information, reason);
        return;
    }
    if (!Host().App().AskUser("Are you sure you want to delete?")) return;
    if (!DoDelete()) {
        WriteErrorPage(2, "There was an error when trying to delete.", Document);
        return;
    }
    // The same hook as after a save; State is not yet Deleted when it runs.
    AfterSave();
    State = TObjectState::Deleted;
    GenerateDocument();
}

void TUIObject::ProcessForm(const std::string& button, const TFormFields& pairs) {
    if (State == TObjectState::Edit && button == "Cancel") {
        State = TObjectState::View;
        // A refused save may already have put some accepted values into the record, so it is
        // loaded again before the view page is made.
        if (Record) Record->Load();
        GenerateDocument();
    } else if (State == TObjectState::New && button == "Cancel") {
        if (Record) Record->Close();
        // No page is made here; the queued home screen takes over when the queue is processed.
        Host().Navigation().QueueHome();
    } else if (State == TObjectState::View && button == "Edit") {
        State = TObjectState::Edit;
        GenerateDocument();
    } else if ((State == TObjectState::Edit || State == TObjectState::New) && button == "Save" &&
               Record) {
        if (!ReadForm(pairs)) {
            GenerateDocument();
            return;
        }
        SaveRecord();
    } else if (button == "Delete") {
        // Reached in every state. Buttons that do not fit the state fall through to the base
        // instead: Cancel while viewing, for example, queues the home screen.
        DeleteRecord();
    } else {
        TMemoryUI::ProcessForm(button, pairs);
    }
}

}  // namespace playdex
