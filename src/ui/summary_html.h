#pragma once
// Page fragments many screens share: a toy's summary box and its link, a member's summary box,
// a long date and the address of a toy's picture.
#include <string>

#include "base/date_time.h"

namespace playdex {

class TToy;
class TToyNumber;
class TMember;

// Whether pages show the pictures of toys (the ToyPictures setting).
bool PicturesShown();
// The address of the toy's thumbnail (when preferred and made), else of its picture; empty when
// it has neither.
std::string ToyPictureURL(const TToyNumber& number, bool thumbnailPreferred = true);
// The toy number as shown, escaped and linked to the toy's page.
std::string ToyLinkHTML(const std::string& number);

// A borderless one-row table: the toy's picture (when pictures are shown and it has one) linked
// to its enlargement, its number linked to its page, its name, how and when it was acquired, and
// when it was written off.
std::string ToySummaryHTML(const TToy& toy);
// A borderless one-row table: the member number in large type linked to the member's page, the
// name, when the member joined and, for a member who left, when.
std::string MemberSummaryHTML(const TMember& member);
// "14<SUP>th</SUP> December, 2026".
std::string LongDateHTML(TDateTime date);
// "Monday 14th December, 2026": the weekday and the long date without markup, for titles.
std::string LongDate(TDateTime date);

}  // namespace playdex
