#pragma once
// The memo of extra values that toys, members and extra field definitions keep in their column
// ExtraFields: one line per field, name "=" value. A list value is "[*]" and the items in comma
// text; any other value is stored as it is, on its one line.
#include <string>
#include <string_view>
#include <vector>

namespace playdex {

inline constexpr std::string_view ListValueMarker = "[*]";

class TExtraFieldMemo {
  public:
    TExtraFieldMemo() = default;
    // Lines end at CR LF, a lone CR or a lone LF.
    explicit TExtraFieldMemo(std::string_view text);

    // Every line followed by CR LF; "" when there are none.
    std::string Text() const;
    const std::vector<std::string>& Lines() const { return FLines; }
    bool Empty() const { return FLines.empty(); }

    // The line of the name, found without regard to case (the first that matches), or -1.
    int IndexOfName(std::string_view name) const;
    // The stored value ("" when there is no line for the name).
    std::string Value(std::string_view name) const;
    // Stores the value as it is given: an empty value removes the line, a name not present gets
    // a new line at the end. Line breaks inside the value become blanks, so a value can never
    // spill into lines of its own.
    void SetValue(std::string_view name, std::string_view value);
    void Remove(std::string_view name);

  private:
    std::vector<std::string> FLines;
};

// The name and the value of a memo line ("" for the value of a line without "=").
std::string LineName(std::string_view line);
std::string LineValue(std::string_view line);

bool IsListValue(std::string_view value);
// "[*]" + the items in comma text.
std::string ListValue(const std::vector<std::string>& items);
// The items of a list value; a single value gives its lines.
std::vector<std::string> ValueItems(std::string_view value);
// The value for showing or editing: a list's items each followed by CR LF, a single value as
// it is.
std::string ValueText(std::string_view value);

// The value of the name in a memo text that no object holds (as ValueText gives it).
std::string GetExtraFieldFromText(std::string_view name, std::string_view memoText);

}  // namespace playdex
