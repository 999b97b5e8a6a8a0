#pragma once
// The page of thumbnails: those of the toy numbers it is given (the pictures just made from
// dropped files), or every thumbnail there is, each linked to its toy.
#include <string>

#include "base/property_registry.h"
#include "framework/actions.h"

namespace playdex {

class TViewThumbnailsAction : public TActionWithContext {
  public:
    // Picture keys as comma text ("AB12,CD7").
    std::string stockNumbers;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("stockNumbers", &Self::stockNumbers, true);
    }

    std::string execute() override;
};

}  // namespace playdex
