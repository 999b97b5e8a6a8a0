#pragma once
// The pages that set the database up: the configure page with its form for a new, empty
// database, the page that makes one (only from that form, posted and confirmed), the recount of
// the welcome page's kept counts, the note that the backup quota cannot be changed, and the
// install page listing the program's folders.
#include <string>

#include "base/property_registry.h"
#include "framework/actions.h"

namespace playdex {

class TConfigureDatabaseAction : public TActionWithContext {
  public:
    std::string execute() override;
};

// A new database replaces the library's data, so it is made only when the configure page's form
// is posted with its confirmation ticked; otherwise the configure page is shown again saying why.
class TCreateDatabaseAction : public TActionWithContext {
  public:
    // "yes" when the confirmation box was ticked.
    std::string confirmed;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("confirmed", &Self::confirmed, true);
    }

    std::string execute() override;
};

// The backup quota is fixed: the configure page again, with a note saying so.
class TChangeDiskSpaceAction : public TActionWithContext {
  public:
    std::string diskspace;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("diskspace", &Self::diskspace, true);
    }

    std::string execute() override;
};

// The counts the welcome page shows every time (the loans of each year) are kept in step with
// the history by the database itself; this counts them again from the history, from the
// configure page's form only.
class TRecountKeptTablesAction : public TActionWithContext {
  public:
    std::string execute() override;
};

// The folders the program uses, each found or reported missing; nothing is made here.
class TInstallAction : public TActionWithContext {
  public:
    std::string execute() override;
};

}  // namespace playdex
