#pragma once
// The program's action words: the words a link, an #include line or a posted form may name.
#include <memory>

namespace playdex {

class TFrameworkRegistry;
class TPageFramework;

// Registers every action word with its action class, then the view mapped for each status.
void RegisterActions(TFrameworkRegistry& registry);

// The program's framework: made, given its application values ("imagePath": the address of the
// program's pictures) and every action word of the program (RegisterActions).
std::unique_ptr<TPageFramework> StartPageFramework();

}  // namespace playdex
