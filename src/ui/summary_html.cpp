/*
 * Turns toys, members and dates into HTML strings that pages can embed. The summary boxes are
 * built by appending to one string: an opening part, optional pieces that depend on the record or
 * the user's settings, then the closing tags. In the boxes, names and numbers pass through
 * HTMLEscape on the way in. Both long date forms take their suffix from OrdinalSuffix.
 */
#include "ui/summary_html.h"

#include "base/html_escape.h"
#include "base/program.h"
#include "domain/member.h"
#include "domain/toy.h"
#include "html/html_builders.h"
#include "html/html_text.h"
#include "images/toy_pictures.h"

namespace playdex {

bool PicturesShown() {
    // Without a user configuration the null test ends the expression first, and pictures count as
    // off.
    return Program().userConfig && Program().userConfig->ToyPictures;
}

std::string ToyPictureURL(const TToyNumber& number, bool thumbnailPreferred) {
    return FileURL(ToyPictureFile(number, thumbnailPreferred));
}

std::string ToyLinkHTML(const std::string& number) {
    return LinkHTML("toy://" + number, HTMLEscape(number));
}

std::string ToySummaryHTML(const TToy& toy) {
    const std::string number = toy.Number.UserText();
    std::string html = "<table border=\"0\"><tr>";
    if (PicturesShown()) {
        const std::string picture = ToyPictureURL(toy.Number);
        // An empty address leaves out the whole cell, so the row then has one cell instead of two.
        if (!picture.empty())
            html += "<td align=\"right\"><a href=\"toyimg://" + HTMLEscape(number) +
                    "\"><img src=\"" + HTMLEscape(picture) + "\" border=\"0\"></a></td>";
    }
    html += "<td align=\"left\"><a href=\"toy://" + HTMLEscape(number) + "\"><big><b>" +
            HTMLEscape(number) + "</b></big></a><br/>" + HTMLEscape(toy.Name) + "<br/><small>" +
            HTMLEscape(HowAcquiredName(toy.HowAcquired)) + " on " + ShortDate(toy.DateAcquired);
    // DateWrittenOff is read only under this flag, so a toy without it shows no such date.
    if (toy.WrittenOff)
        html += ", <font color=\"990000\">written off " + ShortDate(toy.DateWrittenOff()) +
                "</font>";
    html += "</small></td></tr></table>";
    return html;
}

std::string MemberSummaryHTML(const TMember& member) {
    const std::string number = member.Number.Text();
    std::string html = "<table border=\"0\"><tr><td align=\"right\"><a href=\"member://" +
                       HTMLEscape(number) + "\"><font size=\"+3\"><b>" + HTMLEscape(number) +
                       "</b></font></a></td><td align=\"left\">" +
                       HTMLEscape(member.DisplayName()) + "<br/><small>Joined on " +
                       ShortDate(member.Joined);
    if (member.HasLeft())
        html += "<font color=\"990000\"> and left " + ShortDate(member.DateLeft) + "</font>";
    html += "</small></td></tr></table>";
    return html;
}

namespace {

// "st", "nd", "rd" or "th" for the day of the month.
const char* OrdinalSuffix(int day) {
    // The days are listed whole rather than tested by their last digit, so 11, 12 and 13 fall
    // through to "th" while 21, 22 and 23 do not.
    if (day == 1 || day == 21 || day == 31) return "st";
    if (day == 2 || day == 22) return "nd";
    if (day == 3 || day == 23) return "rd";
    return "th";
}

}  // namespace

std::string LongDateHTML(TDateTime date) {
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return std::to_string(day) + "<SUP>" + OrdinalSuffix(day) + "</SUP>" +
           FormatDateTime(" mmmm, yyyy", date);
}

std::string LongDate(TDateTime date) {
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return FormatDateTime("dddd ", date) + std::to_string(day) + OrdinalSuffix(day) +
           FormatDateTime(" mmmm, yyyy", date);
}

}  // namespace playdex
