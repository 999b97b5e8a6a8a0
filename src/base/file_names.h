#pragma once
// Names made from text (a page title, a backup's label) for files the person saves or the program
// keeps: letters and digits of every script stay, the few marks a name may hold stay or become
// look-alikes, everything else is dropped, so no text can name a folder or a hidden file.
#include <string>
#include <string_view>

namespace playdex {

// The name a saved page or export proposes when its title gives nothing to keep.
inline constexpr std::string_view UnnamedFileName = "Playdex page";

// The text made safe for a file name, from at most its first 255 characters: letters, digits,
// space and "!+,-." are kept, a few others replaced by look-alikes, everything else dropped.
std::string FileNameSafeText(std::string_view text);

// The text as a file name without its extension: letters, digits, space, "!", "+" and "-" are
// kept; "," and "." become ",", the other marks FileNameSafeText replaces become the same
// look-alikes, everything else is dropped; trimmed and cut to 250 characters. Never empty:
// UnnamedFileName when nothing is left.
std::string SanitizeFileName(std::string_view text);

}  // namespace playdex
