/*
 * Translates toy numbers between the typed and the stored form. SetUserText reads typed text from
 * left to right, stops at the first part that fails and records why, or else builds the padded
 * form. SetStoredText takes a padded form directly. Both end in CheckStored, whose result in
 * FValid lets the readers cut the text at fixed positions without checking again. The free
 * functions at the end wrap the class, two raising an exception for a bad number and one falling
 * back to the given text.
 */
#include "domain/toy_number.h"

#include <cstdio>

#include "base/program.h"
#include "base/text.h"

namespace playdex {

namespace {

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the run of characters from `from` that meet the test.
template <class Test>
std::size_t RunLength(std::string_view text, std::size_t from, Test test) {
    // Returns 0 when `from` is at the end of the text, so callers need no check of their own
    // before asking for the next run.
    std::size_t end = from;
    while (end < text.size() && test(text[end])) ++end;
    return end - from;
}

// The value of a run of at most `most` digits; 0 for none or too many.
int RunValue(std::string_view digits, std::size_t most) {
    // The length limit also keeps the sum from overflowing. Giving 0 for a failure works because 0
    // is outside the range of both item and copy numbers.
    if (digits.empty() || digits.size() > most) return 0;
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

std::string PadLeft(std::string_view text, std::size_t width, char fill) {
    // Text already as long as the width comes back whole; nothing is cut off.
    std::string result(text);
    if (result.size() < width) result.insert(0, width - result.size(), fill);
    return result;
}

std::string PadRight(std::string_view text, std::size_t width) {
    std::string result(text);
    if (result.size() < width) result.append(width - result.size(), ' ');
    return result;
}

}  // namespace

std::string ToyNumberStatusMessage(int status) {
    const std::string& toy = Program().vocabulary->Toy;
    switch (status) {
        case TToyNumber::StatusOk:
            return toy + " number is ok";
        case TToyNumber::StatusBadCategory:
            return toy + " category must be 1, 2 or 3 letters";
        case TToyNumber::StatusBadNumber:
            return "Number after the category must be between 1-9999";
        case TToyNumber::StatusNoSlash:
            return "The " + toy + " number must be followed by \"/\"";
        case TToyNumber::StatusTooManySlashes:
            return "Only one \"/\" is allowed";
        case TToyNumber::StatusBadCopy:
            return "The \"/\" must be followed by a number 1-99";
        case TToyNumber::StatusCleared:
            return toy + " number is not used";
        default:
            return "BUG!";
    }
}

void TToyNumber::Clear() {
    FStored.clear();
    FValid = false;
    FStatus = StatusCleared;
}

void TToyNumber::SetUserText(std::string_view typed) {
    // The former number is dropped before parsing, so each early return below leaves an invalid
    // number and needs to set only the status.
    FStored.clear();
    FValid = false;

    std::string text = UpperCase(Trim(typed));
    // "ab12" becomes "AB12/1". The default is added only when there is no slash at all, so "AB12/"
    // is not completed and fails later for its copy.
    if (text.find('/') == std::string::npos) text += "/1";

    // Counts the whole run of letters, so "ABCD1" gives 4 and is refused, not read as "ABC" with
    // something after it.
    const std::size_t letters = RunLength(text, 0, IsCapital);
    if (letters < 1 || letters > 3) {
        FStatus = StatusBadCategory;
        return;
    }
    const std::size_t digits = RunLength(text, letters, IsDigit);
    // The limit is on digits, not on value: "AB0012" is read as 12, while "AB00012" has five
    // digits and is refused.
    const int number = RunValue(std::string_view(text).substr(letters, digits), 4);
    if (number < 1 || number > 9999) {
        FStatus = StatusBadNumber;
        return;
    }
    const std::size_t slashAt = letters + digits;
    const std::size_t slashes = RunLength(text, slashAt, [](char c) { return c == '/'; });
    // Reached when the slash is not directly after the digits, as in "AB12X/1".
    if (slashes == 0) {
        FStatus = StatusNoSlash;
        return;
    }
    if (slashes > 1) {
        FStatus = StatusTooManySlashes;
        return;
    }
    // One slash was found at slashAt, so copyAt is at most the length of the text and substr
    // cannot throw, even for "AB12/".
    const std::size_t copyAt = slashAt + 1;
    const std::size_t copyDigits = RunLength(text, copyAt, IsDigit);
    const int copy = RunValue(std::string_view(text).substr(copyAt, copyDigits), 2);
    // The last test makes the copy end the text, so "AB12/1X" is refused.
    if (copy < 1 || copy > 99 || copyAt + copyDigits != text.size()) {
        FStatus = StatusBadCopy;
        return;
    }

    FStatus = StatusOk;
    std::string copyText = text.substr(copyAt, copyDigits);
    if (copyText.empty()) copyText = "1";
    // For "AB12/1" the parts are "AB ", "0012", "/" and "01", which make the ten characters "AB
    // 0012/01".
    FStored = PadRight(text.substr(0, letters), 3) + PadLeft(text.substr(letters, digits), 4, '0') +
              "/" + PadLeft(copyText, 2, '0');
    FValid = CheckStored(FStored);
}

void TToyNumber::SetStoredText(std::string_view text) {
    // The text is kept even when the check fails: StoredText then returns it, while the other
    // readers give empty text or 0.
    FStored = UpperCase(Trim(text));
    FValid = CheckStored(FStored);
}

void TToyNumber::SetCopyNumber(int copy) {
    if (copy < 1 || copy > 99) return;
    // Goes through the parser so that padding is done in one place. On an invalid number the text
    // is for example "0/5", which fails for its category and leaves the number empty.
    SetUserText(CategoryCode() + std::to_string(ItemNumber()) + "/" + std::to_string(copy));
}

// Checks the shape and not the ranges: "AB 0000/00" passes here, though SetUserText refuses a
// typed 0.
bool TToyNumber::CheckStored(std::string_view text) {
    if (text.size() != 10) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (!IsCapital(text[i]) && text[i] != ' ') return false;
    for (std::size_t i = 3; i < 7; ++i)
        if (!IsDigit(text[i])) return false;
    return text[7] == '/' && IsDigit(text[8]) && IsDigit(text[9]);
}

std::string TToyNumber::CategoryCode() const {
    if (!FValid) return {};
    // Positions 0 to 2 hold the category, 3 to 6 the number, 7 the slash and 8 to 9 the copy.
    std::string code = FStored.substr(0, 3);
    while (!code.empty() && code.back() == ' ') code.pop_back();
    return code;
}

int TToyNumber::ItemNumber() const {
    // stoi cannot fail here, because a valid number has four digits at this place. It reads them
    // as decimal, so "0012" gives 12.
    return FValid ? std::stoi(FStored.substr(3, 4)) : 0;
}

int TToyNumber::CopyNumber() const {
    return FValid ? std::stoi(FStored.substr(8, 2)) : 0;
}

std::string TToyNumber::UserText() const {
    if (!FValid) return {};
    return CategoryCode() + std::to_string(ItemNumber()) + "/" + std::to_string(CopyNumber());
}

std::string TToyNumber::StatusMessage() const {
    return ToyNumberStatusMessage(FStatus);
}

std::string StoredFromUserText(std::string_view text) {
    TToyNumber number;
    number.SetUserText(text);
    if (!number.Valid()) throw EToyNumberException(number.StatusMessage());
    return number.StoredText();
}

std::string UserFromStoredText(std::string_view text) {
    TToyNumber number;
    number.SetStoredText(text);
    if (!number.Valid()) throw EToyNumberException(number.StatusMessage());
    return number.UserText();
}

// Meant for display, so a malformed number is shown as it is stored and raises nothing.
std::string ShownToyNumber(std::string_view stored) {
    TToyNumber number;
    number.SetStoredText(stored);
    return number.Valid() ? number.UserText() : Trim(stored);
}

}  // namespace playdex
