/*
 * Keeps form values in the program's screen memory and puts them back into the fields on recall.
 * Reads and writes share two gates, MemoryOn and a name that is not blank after trimming, and a
 * section derived from the class name. For a list form, values go from the posted pairs into Input
 * and through Validate, which stores them if they pass; GenerateDocument then runs either way.
 */
#include "ui/memory_ui.h"

#include <algorithm>

#include "base/program.h"
#include "base/screen_memory.h"
#include "base/text.h"

namespace playdex {

bool TMemoryUI::MemoryOn() {
    const TProgram& program = Program();
    return program.screenMemory && program.userConfig && program.userConfig->UIMemory;
}

std::string TMemoryUI::MemorySection() const {
    return TScreenMemory::SectionForClass(ClassName());
}

void TMemoryUI::WriteMemory(const std::string& name, const std::string& value) {
    const std::string key = Trim(name);
    if (!MemoryOn() || key.empty()) return;
    Program().screenMemory->WriteString(MemorySection(), key, value);
}

std::string TMemoryUI::ReadMemory(const std::string& name, const std::string& defaultValue) const {
    const std::string key = Trim(name);
    if (!MemoryOn() || key.empty()) return defaultValue;
    return Program().screenMemory->ReadString(MemorySection(), key, defaultValue);
}

bool TMemoryInputUI::IsBranchField(int index) const {
    return Input.Name(index) == Program().vocabulary->Branch;
}

void TMemoryInputUI::Remember() {
    for (int i = 0; i < Input.Count(); ++i)
        if (!IsBranchField(i)) WriteMemory(Input.Name(i), Input.Value(i));
}

void TMemoryInputUI::Recall() {
    for (int i = 0; i < Input.Count(); ++i) {
        if (IsBranchField(i)) continue;
        // The field's present value is the default, so with memory off or nothing stored the field
        // keeps what it has.
        const std::string value = ReadMemory(Input.Name(i), Input.Value(i));
        // A remembered choice that is no longer offered (a category since deleted) is dropped.
        if (!Input.Choices(i).empty()) {
            const auto offered = Input.ChoiceValues(i);
            if (std::find(offered.begin(), offered.end(), value) == offered.end()) continue;
        }
        Input.SetValue(i, value);
    }
}

bool TMemoryInputUI::ValidateInput() {
    // CheckInput runs first so that it can add its own error texts.
    const bool checked = CheckInput();
    // One field error overrules a true from CheckInput, and rejected values do not replace those
    // remembered earlier.
    Valid = checked && !Input.HasErrors();
    if (Valid) Remember();
    return Valid;
}

void TMemoryInputUI::ProcessListForm(const std::string& button, const TFormFields& pairs) {
    if (UpperCase(button) != "OK") {
        TUI::ProcessForm(button, pairs);
        return;
    }
    Input.GetInputFrom(pairs);
    Validate();
    // An override of Validate has to set Valid itself, or this test acts on the result of an
    // earlier post.
    if (Valid) Clear();
    GenerateDocument();
}

void TMemoryInputUI::ShowInputPage() {
    Input.GenerateHTML(Document);
    StatusText = FillInStatus;
}

}  // namespace playdex
