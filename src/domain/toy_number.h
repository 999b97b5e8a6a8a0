#pragma once
// Toy numbers: a category of one to three letters, a number from 1 to 9999 and a copy from 1 to
// 99. Typed as AB12/1 (the "/1" may be left out); stored as exactly 10 characters, the category
// padded with spaces to 3, the number with zeros to 4, "/", the copy with zeros to 2
// ("AB 0012/01"), so that stored numbers sort by category, number and copy.
#include <string>
#include <string_view>

#include "base/exceptions.h"

namespace playdex {

// A typed or stored number that is not a toy number; the text is the parse message.
class EToyNumberException : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EToyNumberException"; }
};

class TToyNumber {
  public:
    // Parse results.
    static constexpr int StatusOk = 0;
    static constexpr int StatusBadCategory = 1;
    static constexpr int StatusBadNumber = 2;
    static constexpr int StatusNoSlash = 3;
    static constexpr int StatusTooManySlashes = 4;
    static constexpr int StatusBadCopy = 5;
    static constexpr int StatusCleared = -1;

    TToyNumber() { Clear(); }

    // Empty, not valid, status "not used".
    void Clear();
    // Parses what a person typed; a failed parse leaves an invalid number and says why in the
    // status. Never raises.
    void SetUserText(std::string_view text);
    // Takes a stored form (upper-cased and trimmed) and checks it; the status stays as it was.
    void SetStoredText(std::string_view text);
    // For 1 to 99: the same category and number with that copy. Other values change nothing.
    void SetCopyNumber(int copy);

    bool Valid() const { return FValid; }
    int ParseStatus() const { return FStatus; }
    const std::string& StoredText() const { return FStored; }
    // AB12/1; empty when not valid.
    std::string UserText() const;
    // "AB"; empty when not valid.
    std::string CategoryCode() const;
    // 0 when not valid.
    int ItemNumber() const;
    int CopyNumber() const;
    // The message for the status of the last parse, with the vocabulary's word for a toy.
    std::string StatusMessage() const;

    // Whether the text has the stored form exactly.
    static bool CheckStored(std::string_view text);

    friend bool operator==(const TToyNumber& a, const TToyNumber& b) {
        return a.FStored == b.FStored && a.FValid == b.FValid;
    }

  private:
    std::string FStored;
    bool FValid = false;
    int FStatus = StatusCleared;
};

// The message for a parse status (0 to 5, -1; "BUG!" for any other).
std::string ToyNumberStatusMessage(int status);

// The stored form of a typed number, the typed form of a stored one; EToyNumberException with
// the parse message for a text that is not a toy number.
std::string StoredFromUserText(std::string_view text);
std::string UserFromStoredText(std::string_view text);
// The typed form of a stored number for showing it; the stored text itself, trimmed, when it is
// not one. Never raises.
std::string ShownToyNumber(std::string_view stored);

}  // namespace playdex
