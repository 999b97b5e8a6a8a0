#pragma once
// The welcome page, the program's home: the organisation's name, the search box, the everyday
// links in four groups, each with a cloud (categories by stock, members by days overdue, years by
// loans, branches by members), and notices about the log, the database and upgrades.
#include <string>

#include "framework/actions.h"

namespace playdex {

class TWelcomeAction : public TActionWithContext {
  public:
    std::string execute() override;
};

// The whole days since the file was last written, by its file date against today; -1 when the
// file cannot be read.
int FileAgeInDays(const std::string& path);

}  // namespace playdex
