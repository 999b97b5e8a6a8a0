#pragma once
// The page of a year's calendar: the twelve months with their active days linked to the summary
// of each day, and links to every year in which something happened.
#include <string>

#include "base/property_registry.h"
#include "framework/actions.h"

namespace playdex {

class TCalendarYear2Action : public TActionWithContext {
  public:
    int year = 0;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("year", &Self::year, true);
    }

    std::string execute() override;
};

}  // namespace playdex
