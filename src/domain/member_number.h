#pragma once
// Member numbers: whole numbers from 1 to 32767, unique across every branch, and the look-ups
// that step between the numbers in use or propose a free one for a new member.
#include <string>
#include <string_view>

namespace playdex {

constexpr int MinMemberNumber = 1;
constexpr int MaxMemberNumber = 32767;

class TMemNumber {
  public:
    TMemNumber() = default;
    explicit TMemNumber(int number) { SetNumber(number); }

    void Clear();
    void SetNumber(int number);
    // The decimal value of the text, blanks at either end ignored; any other text (letters,
    // a fraction, a number too large to hold) gives 0, which is not a member number.
    void SetText(std::string_view text);

    int Number() const { return FNumber; }
    // 1 to 32767.
    bool Valid() const { return FValid; }
    // The decimal number when valid, else "".
    std::string Text() const;
    // "A Member number must be between 1 and 32767", with the vocabulary's member word.
    static std::string RangeMessage();

    friend bool operator==(const TMemNumber&, const TMemNumber&) = default;

  private:
    int FNumber = 0;
    bool FValid = false;
};

// The smallest member number in use above `number`, and the largest below it; 0 when none.
int NextMemberNumber(int number);
int PreviousMemberNumber(int number);

// The number to offer a new member of the branch ("Base", a branch code or "ALL*" for all
// branches): one more than the highest number of that branch, or, when that number is taken by
// a member of another branch, the next number free in every branch. When nothing is free from
// there up to 32767, the lowest free number; 0 when all 32767 numbers are taken
// (NoFreeMemberNumberText then says so).
int NewMemberNumber(const std::string& branch);
std::string NoFreeMemberNumberText();

}  // namespace playdex
