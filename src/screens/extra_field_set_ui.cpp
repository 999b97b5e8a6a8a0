/*
 * Puts one value into an extra field of every toy or member, using a form of two steps.
 * Definition.Exists is the step counter: while it is false the page asks for a field, and once
 * ProcessForm has opened one the page asks for a value. SetEverywhere checks the value, hands the
 * work to SetForAllToys or SetForAllMembers, and closes Definition after success, so the next page
 * starts again at step 1.
 */
#include "screens/extra_field_set_ui.h"

#include <algorithm>

#include "base/comma_text.h"
#include "base/html_escape.h"
#include "base/logging.h"
#include "base/status.h"
#include "base/text.h"
#include "domain/extra_field_bulk.h"
#include "domain/extra_field_definitions.h"
#include "ui/error_pages.h"
#include "ui/screen_pages.h"

namespace playdex {

namespace {

const std::string Step1 = "Step 1 of 2: Choose field to set";
const std::string Step2 = "Step 2 of 2: Choose data to put in field";

}  // namespace

void TExtraFieldSetUI::GenerateDocument() {
    if (Definition.Exists)
        ShowChooseValue();
    else
        ShowChooseField();
}

// Leaves the page, form and table open for the caller's rows; each call needs an EndStep to close
// them. The title goes in unescaped, which suits the two constants passed here.
void TExtraFieldSetUI::StartStep(const std::string& title) {
    Document.Clear();
    Document.Append("<html>");
    Document.AddHead(title);
    Document.Append("<BODY>");
    Document.Append(AppHeader(""));
    Document.AddHeading(title, 1);
    Document.StartForm();
    Document.AddRecordColumns(2);
    Document.StartTable();
}

void TExtraFieldSetUI::EndStep() {
    Document.AddButtonRow({"Ok", "Cancel"}, 1, "", "&nbsp;");
    Document.EndTable();
    Document.EndForm();
    Document.Append("</BODY>");
    Document.Append("</html>");
}

void TExtraFieldSetUI::ShowChooseField() {
    // QualifiedNames returns one comma text, which is split into the entries of the list box.
    // ProcessForm later takes the field name out of the chosen entry with FieldPart.
    const std::vector<std::string> names = SplitCommaText(QualifiedNames(
        {TExtraFieldType::SingleLine, TExtraFieldType::MultipleLines, TExtraFieldType::Code}));
    StartStep(Step1);
    Document.StartRow();
    Document.AddLabel("Extra Field");
    Document.StartItem();
    Document.AddListBox(FieldEntry, "", 0, HTMLEscapeAll(names));
    Document.EndItem();
    Document.EndRow();
    EndStep();
}

void TExtraFieldSetUI::ShowChooseValue() {
    StartStep(Step2);
    Document.StartRow();
    Document.AddLabel("Extra Field");
    Document.AddItem(HTMLEscape(Definition.Object + " " + Definition.Name));
    Document.EndRow();

    Document.StartRow();
    // Each case starts an item and leaves it open for the shared EndItem below. All of them use
    // the entry name TextEntry, so SetEverywhere reads the value the same way for each type.
    switch (Definition.FieldType) {
        case TExtraFieldType::SingleLine:
            Document.AddLabel("Enter text:");
            Document.StartItem();
            Document.AddTextEntry(TextEntry, "", 50, true);
            break;
        case TExtraFieldType::MultipleLines:
            Document.AddLabel("Enter text:");
            Document.StartItem();
            Document.AddMemoEntry(TextEntry, "", 5, 50);
            break;
        case TExtraFieldType::Code:
            Document.AddLabel("Choose a code:");
            Document.StartItem();
            Document.AddListBox(TextEntry, "", 0, HTMLEscapeAll(Definition.CodeList()));
            break;
    }
    Document.EndItem();
    Document.EndRow();

    Document.StartRow();
    Document.AddLabel("Overwrite");
    Document.StartItem();
    // Starts unchecked each time the step is shown, also after a refused value, so overwriting has
    // to be chosen again.
    Document.AddCheckBox(OverwriteEntry, false);
    Document.Append(
        " (leave this box unchecked if you want to keep fields that are already set,<br/> or "
        "check the box to overwrite all fields)");
    Document.EndItem();
    Document.EndRow();

    // Shown once: the text is cleared here so that it does not return with the next page.
    if (!FError.empty()) {
        Document.StartRow();
        Document.AddItem("");
        Document.AddItem("<div class=\"error\">" + HTMLEscape(FError) + "</div>");
        Document.EndRow();
        FError.clear();
    }
    EndStep();
}

void TExtraFieldSetUI::ProcessForm(const std::string& button, const TFormFields& pairs) {
    if (button == "Ok" && !Definition.Exists) {
        const std::string chosen = pairs.Value(FieldEntry);
        const std::string name = FieldPart(chosen);
        // An empty choice opens nothing, and GenerateDocument then shows step 1 again. After a
        // successful Open the same call shows step 2.
        if (!name.empty() && !Definition.Open(name)) {
            WriteErrorPage(1, "Cannot open extra field \"" + name + "\" from UI \"" + chosen + "\"",
                           Document);
            return;
        }
        GenerateDocument();
    } else if (button == "Ok") {
        SetEverywhere(pairs);
    } else if (button == "Cancel" && Definition.Exists) {
        // Cancel in step 2 goes back to step 1; in step 1 it is left to TUI::ProcessForm.
        Definition.Close();
        GenerateDocument();
    } else {
        TUI::ProcessForm(button, pairs);
    }
}

void TExtraFieldSetUI::SetEverywhere(const TFormFields& pairs) {
    // Browsers leave an unchecked box out of the form data, so a missing entry means no
    // overwriting.
    Overwrite = pairs.Has(OverwriteEntry) && UpperCase(pairs.Value(OverwriteEntry)) == "ON";
    const std::string value = Trim(pairs.Value(TextEntry));
    // The submitted text must be one of the codes, since the form data need not come from the list
    // box. Text for the other types is passed on even when empty.
    if (Definition.FieldType == TExtraFieldType::Code) {
        const auto& codes = Definition.CodeList();
        if (std::find(codes.begin(), codes.end(), value) == codes.end()) {
            FError = "Please choose one of the codes of " + Definition.Name;
            ShowChooseValue();
            return;
        }
    }
    const bool asList = Definition.FieldType == TExtraFieldType::MultipleLines;
    int changed = 0;
    {
        // The inner block ends the busy cursor before the message page is written.
        TBusyCursor busy(Host().App());
        try {
            if (Definition.Object == ToyObject) {
                changed = SetForAllToys(Definition.Name, value, Overwrite, asList);
            } else if (Definition.Object == MemberObject) {
                changed = SetForAllMembers(Definition.Name, value, Overwrite, asList);
            } else {
                WriteErrorPage(1, "Do not know extra field type \"" + Definition.Object + "\"",
                               Document);
                return;
            }
        } catch (const std::exception& e) {
            Logger().error(e);
            // The progress display is reset on failure as well as on success. Definition stays
            // open here, so the screen remains at step 2.
            Host().App().StartProgress(0, 0);
            WriteErrorPage(1, "Cannot set extra field \"" + Definition.Name + "\"", Document,
                           ExceptionText(e));
            return;
        }
        Host().App().StartProgress(0, 0);
    }
    MessagePage(
        Document,
        HTMLEscape("Changed " + std::to_string(changed) + " " + Definition.Object + " record(s)"),
        "");
    // Comes last because the message still needs Definition.Object.
    Definition.Close();
}

}  // namespace playdex
