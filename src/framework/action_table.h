#pragma once
// The program's action words: the words a link, an #include line or a posted form may name.
namespace playdex {

class TFrameworkRegistry;

// Registers every action word with its action class, then the view mapped for each status.
void RegisterActions(TFrameworkRegistry& registry);

}  // namespace playdex
