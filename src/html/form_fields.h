#pragma once
// The name=value pairs of a submitted form, in the order the page sent them. Names are matched
// without regard to case, as the screens expect.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"

namespace playdex {

class TFormFields {
  public:
    TFormFields() = default;
    explicit TFormFields(std::vector<std::pair<std::string, std::string>> pairs)
        : pairs_(std::move(pairs)) {}

    void Add(std::string name, std::string value) {
        pairs_.emplace_back(std::move(name), std::move(value));
    }
    // The value of the first field of that name; empty when there is none.
    std::string Value(std::string_view name) const;
    bool Has(std::string_view name) const;
    // The pairs as comma text (name=value items, quoted where needed), for log lines.
    std::string CommaText() const;
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }

  private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace playdex
