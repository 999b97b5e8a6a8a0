#pragma once
// Facts about the program and its maker shown on pages and used for links. The addresses are the
// defaults of their settings (TOutsideAddresses): read them through OutsideAddresses().
namespace playdex {

constexpr const char* ProductName = "Playdex";
constexpr const char* ProductLongName = "Lendora";
constexpr const char* ProductVersion = "7.0.97";
constexpr const char* MakerSupportAddress = "support@lendora.example";
constexpr const char* MakerWebAddress = "http://www.lendora.example/playdex/";
constexpr const char* MakerNewsAddress = "http://www.lendora.example/playdex/news.html";
constexpr const char* MakerUpgradeAddress = "http://www.lendora.example/playdex/upgrade.html";
// A program that compresses files, suggested for backups too big for a diskette.
constexpr const char* CompressionToolAddress = "https://www.winzip.com/";

}  // namespace playdex
