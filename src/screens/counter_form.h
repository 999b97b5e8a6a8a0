#pragma once
// What the counter's form screens (book out, book in, re-book) share: an entry page and a
// confirmation page drawn the same way, dates read from the form, and the one-time number that a
// confirmation page carries, so that a page submitted twice (a second click, a refresh, Back and
// submit again) acts once.
#include <initializer_list>
#include <string>

#include "base/date_time.h"
#include "domain/toy_number.h"
#include "ui/input_screens.h"

namespace playdex {

class TCounterForm : public TUIForm {
  public:
    // The entry page, the confirmation page, or the error page of an unknown state.
    void GenerateDocument() override;

    static constexpr int EntryState = 0;
    static constexpr int ConfirmState = 2;
    // The hidden field of a confirmation page that holds its one-time number.
    static constexpr const char* ConfirmationField = "Confirmation";

    int State = EntryState;

  protected:
    virtual void EntryPage() = 0;
    virtual void ConfirmationPage() = 0;

    // "<html>", the head with the title, the body, the banner, the title as a heading and a line.
    void StartPage(const std::string& title);
    void EndPage();
    // A three-column table whose first column is aligned right; a confirmation page's has a cell
    // spacing of 20.
    static THTMLForm NewTable(bool confirmation);
    // label | value | note, the label in bold (a confirmation page's rows); markup of the program's
    // own.
    static void AddLabelRow(THTMLForm& table, const std::string& label, const std::string& value,
                            const std::string& note = "");
    // label | summary box over the other two columns.
    static void AddSummaryRow(THTMLForm& table, const std::string& label, const std::string& html);
    // The buttons in a cell aligned right, after `skipped` empty cells.
    static void AddButtonRow(THTMLForm& table, int skipped, std::initializer_list<const char*> buttons);
    // {Toy} number | the entry ToyNum and a "Find..." button | `message` (markup).
    static void AddToyNumberRow(THTMLForm& table, const std::string& number, bool focused,
                                const std::string& message);
    // caption | a date entry | `message` (markup).
    static void AddDateRow(THTMLForm& table, const std::string& caption, const std::string& name,
                           TDateTime date, const std::string& message = "");
    // The error block beside a toy number that was typed and is not one ("Bad number - ..."),
    // else "".
    static std::string BadNumberMessage(bool typed, const TToyNumber& number);
    // The text (markup of the program's own) in the page's error style.
    static std::string ErrorBlock(const std::string& text);
    // The error block of a date entry that holds no date, else "".
    static std::string DateHintMessage(TDateTime date);
    // Ends the table, puts it in the form and ends the form and the page.
    void EndFormPage(THTMLForm& table);
    // The error page for a state that is neither entry nor confirmation.
    void UnknownStatePage();

    // A new one-time number for the confirmation page being drawn, written as its hidden field.
    void AddConfirmation();
    // Whether the submitted page is the confirmation page drawn last and not acted on yet; true
    // once only.
    bool TakeConfirmation(const TFormFields& pairs);

    // The date typed in the field; the zero date when it is not a date.
    static TDateTime DateField(const TFormFields& pairs, const std::string& name);

  private:
    int FConfirmation = 0;
    bool FConfirmationOpen = false;
};

}  // namespace playdex
