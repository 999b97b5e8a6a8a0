#pragma once
// The small form that many screens show before they act: up to ten labelled fields, each free
// text, a date or a choice, each with its own error text; the page that asks for them, and the
// reading back of what was posted. A posted choice that was not offered, or a date that does
// not exist, becomes an error on its field and never a value.
#include <string>
#include <vector>

#include "html/form_fields.h"
#include "html/html_builders.h"

namespace playdex {

class TUserInput {
  public:
    static constexpr int MaxFields = 10;
    // Field kinds.
    static constexpr int TextKind = 0;
    static constexpr int DateKind = 1;

    static constexpr const char* DateError = "Please type a date dd/mm/yyyy";
    static constexpr const char* ChoiceError = "Please choose one of the choices";

    // Shown as the page title and heading; plain text, escaped when written.
    std::string Title;
    // Shown under the form the first time the page is made; markup of the program's own.
    std::string Hint;
    // A choice field with more choices than this is a drop-down list, otherwise radio buttons.
    int MaxRadioChoices = 2;
    // Buttons written after "Ok" and "Cancel" ("Find..." on forms that ask for a number).
    std::vector<std::string> ExtraButtons;

    // A text field, or a choice field when `choices` (comma text) is not empty. Gives the new
    // field's index, or MaxFields when the form is full (nothing is added then).
    int Add(const std::string& name, const std::string& choices, const std::string& value);
    int AddV(const std::string& name, const std::string& choices, int kind,
             const std::string& value);
    // The toy categories, named after the vocabulary's toy word + " Category", "ALL*" first
    // when asked; the first choice is the default.
    int AddToyCategory(bool withAll);
    // The name of the field AddToyCategory adds.
    static std::string ToyCategoryField();
    // The branch codes, named after the vocabulary's branch word, "ALL*" first when asked; the
    // current branch is the default when there are branches.
    int AddBranchList(bool withAll, const std::string& currentBranch);

    int Count() const { return static_cast<int>(FFields.size()); }
    // Empty (or 0) for an index out of range.
    std::string Name(int index) const;
    // The caption is markup of the program's own (it may hold "<br/>").
    std::string Caption(int index) const;
    std::string Choices(int index) const;
    std::string Value(int index) const;
    std::string Error(int index) const;
    int Kind(int index) const;
    // Ignored for an index out of range.
    void SetValue(int index, const std::string& value);
    void SetError(int index, const std::string& error);
    void SetCaption(int index, const std::string& caption);
    // The field's index (names compared exactly), or -1.
    int IndexOf(const std::string& name) const;
    // The values a choice field accepts: each choice, or the part before "=" of a choice
    // "value=label", as the drop-down list submits it.
    std::vector<std::string> ChoiceValues(int index) const;
    bool HasErrors() const;

    // Clears every error, takes the posted value of each field, then checks choices and dates:
    // a choice that was not offered keeps the field's value and sets ChoiceError; a date field
    // that holds no date gets DateError, one that does is written as dd/mm/yyyy.
    void GetInputFrom(const TFormFields& posted);
    // The whole input page, replacing what the document held.
    void GenerateHTML(THTMLGenerator& document);
    // How many times the page was made.
    int GeneratedCount() const { return FGenerated; }

  private:
    // The text field that takes the focus when the page opens, so that a number typed or scanned
    // and Enter press Ok: the first with an error, else the first empty, else the first; -1
    // when the form has no text field.
    int FocusedField() const;

    struct TField {
        std::string name, caption, choices, value, error;
        int kind = TextKind;
    };
    const TField* Field(int index) const;
    TField* Field(int index);

    std::vector<TField> FFields;
    int FGenerated = 0;
};

}  // namespace playdex
