#pragma once
// Small fragments that templates include: a stored page fragment filled with the values its
// including page passes on, and the drop-down list of current member numbers.
#include <string>

#include "base/property_registry.h"
#include "framework/actions.h"

namespace playdex {

// page?name=header&searchWords=...: the resource "HTML_" + the upper-cased name, filled in like
// a template from the values given (HTML-escaped) and the program's "app" values. A missing
// resource fails, and with it the including page.
class TPageAction : public TViewlessAction {
  public:
    std::string name;
    // Values the fragments show: the words in the search box, the calendar's style rules.
    std::string searchWords;
    std::string calendarCSS;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("name", &Self::name, true)
            .Field("searchWords", &Self::searchWords, true)
            .Field("calendarCSS", &Self::calendarCSS, true);
    }

  protected:
    void generate(std::string& output) override;
};

// activeMembers?name=MemNum&selected=17: a SELECT of the numbers of the members who have not
// left, the one equal to `selected` chosen. `control` is accepted and not used.
class TActiveMembersAction : public TViewlessAction {
  public:
    std::string control;
    std::string name;
    std::string selected;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("control", &Self::control, true)
            .Field("name", &Self::name, true)
            .Field("selected", &Self::selected, true);
    }

  protected:
    void generate(std::string& output) override;
};

}  // namespace playdex
