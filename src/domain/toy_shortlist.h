#pragma once
// The toys a person looks up by the start of their number or text within their name, for the
// shortlist of "Find a toy": in toy-number order and cut at ToyShortlistRows.
#include <string>
#include <vector>

#include "base/date_time.h"

namespace playdex {

constexpr int ToyShortlistRows = 1000;

struct TToyCriteria {
    // The start of the number as typed, in any case ("ab1" finds AB1/1 and AB12/1); only toys
    // that are not written off. Blanks around it are dropped.
    std::string number;
    // Text within the name, in any case, when no number is given; written-off toys too. Blank
    // finds every toy.
    std::string name;
    // Only toys acquired on that day; the zero date for any day.
    TDateTime acquired;
};

struct TToyShortlistRow {
    std::string caption;  // the number as shown: "AB12/1"
    std::string stored;   // the stored number: "AB 0012/01"
    std::string name;
    std::string branch;
    bool writtenOff = false;
    TDateTime dateWrittenOff;
};

struct TToyShortlist {
    std::vector<TToyShortlistRow> rows;
    // More toys matched than the list holds.
    bool cut = false;
};

TToyShortlist FindToyShortlist(const TToyCriteria& criteria);

}  // namespace playdex
