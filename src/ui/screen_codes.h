#pragma once
// Every screen code of the program by name. A code is one byte of seven bits; the screen table
// (ProgramScreens) gives most of them a screen class, and a code it does not list is shown as a
// page of the page framework. Where one class serves several codes, each code says what the
// screen is opened for.
#include <cstdint>

namespace playdex {

namespace ScreenCode {

// Toys
constexpr std::uint8_t ViewToy = 2;
constexpr std::uint8_t WriteOffToy = 3;
constexpr std::uint8_t RenumberToy = 4;
constexpr std::uint8_t ToyList = 5;
constexpr std::uint8_t ToyInvoice = 6;
constexpr std::uint8_t WrittenOffAudit = 7;
constexpr std::uint8_t CreateToy = 8;
constexpr std::uint8_t DeleteToy = 9;
constexpr std::uint8_t ViewToyImage = 10;
constexpr std::uint8_t EditToyImage = 11;
constexpr std::uint8_t PictureCatalogue = 12;
constexpr std::uint8_t ToyLabels = 13;
constexpr std::uint8_t DeleteWrittenOffToys = 14;
constexpr std::uint8_t HireCharge = 15;

// Members and children
constexpr std::uint8_t ViewMember = 16;
constexpr std::uint8_t CreateMember = 17;
constexpr std::uint8_t MemberList = 18;
constexpr std::uint8_t DeleteMembersWhoLeft = 19;
constexpr std::uint8_t ViewChild = 20;
constexpr std::uint8_t CreateChild = 21;
constexpr std::uint8_t ChildAgeReport = 22;
constexpr std::uint8_t ChildList = 23;
constexpr std::uint8_t EditLetter = 24;
constexpr std::uint8_t ExportMembers = 25;

// Calendars
constexpr std::uint8_t MemberCalendar = 26;
constexpr std::uint8_t ToyCalendar = 27;
constexpr std::uint8_t BranchCalendar = 28;

// Member fees
constexpr std::uint8_t CreateFee = 29;
constexpr std::uint8_t ViewFee = 30;
constexpr std::uint8_t FeesCollected = 31;
constexpr std::uint8_t FeesUnpaid = 32;

// History
constexpr std::uint8_t HistoryQuery = 33;
constexpr std::uint8_t MemberHistory = 34;
constexpr std::uint8_t ToyHistory = 35;
constexpr std::uint8_t HistoryList = 36;
constexpr std::uint8_t DeleteOldHistory = 37;

// Loans
constexpr std::uint8_t ToysOnLoan = 38;
constexpr std::uint8_t OverdueToys = 39;
constexpr std::uint8_t ToysDueBack = 40;
constexpr std::uint8_t MemberLoans = 41;
constexpr std::uint8_t StockCheck = 42;
constexpr std::uint8_t BookOut = 43;
constexpr std::uint8_t BookIn = 44;
constexpr std::uint8_t BookInAll = 45;
constexpr std::uint8_t ToyLoans = 46;
constexpr std::uint8_t Rebook = 47;
constexpr std::uint8_t LoansForDates = 48;
constexpr std::uint8_t MemberLetters = 49;

// Reports
constexpr std::uint8_t DesignToyReports = 50;
constexpr std::uint8_t DesignMemberReport = 51;
constexpr std::uint8_t ToyReport = 52;
constexpr std::uint8_t MemberReport = 53;

// Statistics
constexpr std::uint8_t MostActiveMembers = 54;
constexpr std::uint8_t LeastActiveMembers = 55;
constexpr std::uint8_t MostPopularToys = 56;
constexpr std::uint8_t LeastPopularToys = 57;
constexpr std::uint8_t VisitsByBranch = 59;
constexpr std::uint8_t HistoryByBranch = 60;
constexpr std::uint8_t FinesByBranch = 61;

// Visits
constexpr std::uint8_t MakeVisitsFromHistory = 62;
constexpr std::uint8_t EditVisits = 63;
constexpr std::uint8_t VisitList = 64;

// Search: everything, toys only, members only
constexpr std::uint8_t SearchAll = 67;
constexpr std::uint8_t SearchToys = 68;
constexpr std::uint8_t SearchMembers = 69;

// Extra fields
constexpr std::uint8_t NewToyExtraField = 70;
constexpr std::uint8_t NewMemberExtraField = 71;
constexpr std::uint8_t ToyExtraFields = 72;
constexpr std::uint8_t MemberExtraFields = 73;
constexpr std::uint8_t EditExtraField = 74;  // data: the definition's Oid
constexpr std::uint8_t DeleteExtraField = 75;
constexpr std::uint8_t SetExtraField = 76;
constexpr std::uint8_t ExtraFieldStats = 77;
constexpr std::uint8_t ExtraFieldStatsMany = 78;
constexpr std::uint8_t ExtraFieldComparison = 79;
constexpr std::uint8_t ExtraFieldStatsByHistory = 80;
constexpr std::uint8_t ExtraFieldStatsByVisits = 81;

// Branches and categories
constexpr std::uint8_t BranchList = 82;
constexpr std::uint8_t ViewBranch = 83;
constexpr std::uint8_t CreateBranch = 84;
constexpr std::uint8_t MoveBranch = 85;
constexpr std::uint8_t CategoryList = 86;
constexpr std::uint8_t ViewCategory = 87;
constexpr std::uint8_t CreateCategory = 88;

// The program itself
constexpr std::uint8_t Options = 90;
constexpr std::uint8_t Cancelled = 91;
constexpr std::uint8_t UnderDevelopment = 92;
constexpr std::uint8_t Console = 93;  // the link word "console", a page of the page framework
constexpr std::uint8_t DatabaseProfile = 94;
constexpr std::uint8_t SelfTest = 95;  // the test bench, made only with "--test-screens"
constexpr std::uint8_t Welcome = 96;
constexpr std::uint8_t Exit = 99;  // the link word "exit", a page of the page framework
constexpr std::uint8_t Help = 100;
constexpr std::uint8_t Unknown = 101;  // the letter "e": the link goes to the page framework
constexpr std::uint8_t FrameworkPage = 102;

}  // namespace ScreenCode

}  // namespace playdex
