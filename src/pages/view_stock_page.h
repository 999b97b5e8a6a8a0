#pragma once
// The page of one toy as the summary and search lists link it: its two loan graphs, its fields,
// prices and branch, whether it is out, and links to the screens that lend it, list its history,
// show its calendar and change it. Also the stock-age word, which shows nothing.
#include <string>

#include "base/property_registry.h"
#include "framework/actions.h"

namespace playdex {

class TViewStockAction : public TActionWithContext {
  public:
    // The toy's number as people write it ("PY122/1").
    std::string stockNumber;
    // Accepted from older links and not used.
    std::string stockOid;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("stockNumber", &Self::stockNumber, true)
            .Field("stockOid", &Self::stockOid, true);
    }

    std::string execute() override;
};

// Makes no page: the framework shows nothing and nothing changes.
class TStockAgeAction : public TAction {
  public:
    std::string execute() override { return ActionStatus::None; }
};

}  // namespace playdex
