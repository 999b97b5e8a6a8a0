#pragma once
// Page addresses: an action word, then "?" and name=value parameters joined by "&". Values are
// percent-encoded when an address is made and decoded when it is split, so any text (with "&",
// "=", "%", "+", blanks or letters beyond ASCII) arrives as it was given.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/percent_encoding.h"

namespace playdex {

// Parameters in the order the address gave them; names are matched without regard to case.
using TParameterList = std::vector<std::pair<std::string, std::string>>;

// The action word and its parameters. Without a "?" the whole address is the word and there are
// no parameters. Each piece between "&" is one parameter, its name before the first "="; an
// empty piece gives an empty parameter. Names and values are percent-decoded ("+" stays "+").
void splitURL(const std::string& url, std::string& word, TParameterList& parameters);

// The word, then each pair as "?" (first) or "&", the encoded key and, when the value is not
// empty, "=" and the encoded value. `pairs` is key, value, key, value...; a missing last value
// counts as empty.
std::string makeURL(const std::string& word, const std::vector<std::string>& pairs);

// The parameters as name=value lines, each ended by CR LF, for log lines.
std::string ParameterLines(const TParameterList& parameters);

}  // namespace playdex
