#pragma once
// The about page: the program's version, who makes it and how to reach them, and the libraries
// the program is built on, each with the version it reports and its licence.
#include <string>
#include <vector>

#include "framework/actions.h"

namespace playdex {

struct TLibraryUsed {
    std::string name;
    std::string address;
    // As the library reports it while the program runs, or as the program was built with it
    // for a library that is compiled in; empty when the library does not tell.
    std::string version;
    std::string licence;
};

// The libraries the program links, in the order the about page lists them.
std::vector<TLibraryUsed> LibrariesUsed();

class TAboutAction : public TActionWithContext {
  public:
    std::string execute() override;
};

}  // namespace playdex
