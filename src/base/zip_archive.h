#pragma once
// A ZIP archive made in memory: a saved page and its pictures go to the browser as one file.
#include <string>
#include <utility>
#include <vector>

#include "base/exceptions.h"

namespace playdex {

class EZipError : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "EZipError"; }
};

class TZipArchive {
  public:
    // A file of the archive; a later file of the same name replaces it. Names are UTF-8, with
    // "/" between folders.
    void Add(std::string name, std::string content);
    bool Empty() const { return files_.empty(); }
    // The archive, each file compressed. EZipError when it cannot be made.
    std::string Bytes() const;

  private:
    std::vector<std::pair<std::string, std::string>> files_;
};

}  // namespace playdex
