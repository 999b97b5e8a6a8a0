#pragma once
// The gallery of the member page: one cell per toy the member has at home, with its picture,
// number, name, fine or due date, and a book-in link.
#include <string>

namespace playdex {

struct TMemberGallery {
    // The toys on loan to the member; 0 when the statement failed too.
    int count = 0;
    // The statement failed: how many toys are out is not known.
    bool failed = false;
    // The gallery table, "" when nothing is on loan, or the sentence that says listing failed.
    std::string html;
};

// Reads the member's loans with one statement. Every value is escaped; the links and book-in
// pictures are left out of print.
TMemberGallery MemberGallery(int memberNumber);

}  // namespace playdex
