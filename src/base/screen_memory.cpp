#include "base/screen_memory.h"

#include "base/program.h"

namespace playdex {

TScreenMemory::TScreenMemory(std::filesystem::path file) : FIni(std::move(file)) {}

std::filesystem::path TScreenMemory::DefaultFile() {
    return Program().folders.config / "user.ini";
}

std::string TScreenMemory::ReadString(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) const {
    return FIni.ReadString(section, key, defaultValue);
}

void TScreenMemory::WriteString(std::string_view section, std::string_view key,
                                std::string_view value) {
    FIni.WriteString(section, key, value);
}

void TScreenMemory::Save() {
    FIni.UpdateFile();
}

std::string TScreenMemory::SectionForClass(std::string_view className) {
    std::string_view name = className;
    if (name.substr(0, 1) == "T") name.remove_prefix(1);
    if (name.substr(0, 2) == "UI") name.remove_prefix(2);
    if (name.size() >= 2 && name.substr(name.size() - 2) == "UI") name.remove_suffix(2);
    return std::string(name);
}

}  // namespace playdex
