#pragma once
// Error pages and message texts of the five levels: 0 under development, 1 minor, 2 serious,
// 3 fatal, and any other number a plain "Bug".
#include <exception>
#include <string>

namespace playdex {

class THTMLGenerator;
class THTMLSource;
class TModalLoop;

struct TBugReport {
    int Level = 0;
    std::string Cause;
    std::string ExceptionText;

    std::string Title() const;
    std::string Image() const;
    std::string Sentence() const;
    // "information", "warning" or "error": the kind of message box for the level.
    std::string MessageBoxType() const;
};

// "\"" + class name + "\" - " + message.
std::string ExceptionText(const std::exception& e);

// Replaces the document with the error page of the level.
void WriteErrorPage(int level, const std::string& cause, THTMLGenerator& document,
                    const std::string& exceptionText = "");
// The error page at level 2 for an exception.
void WriteExceptionPage(const std::string& cause, const std::exception& e,
                        THTMLGenerator& document);
// Appends the heading "Technical Log" and the technical log rows as a table.
void TechnicalLogHTML(THTMLSource& source);

// Message boxes for database failures and for a date typed in the wrong form.
void ShowDatabaseError(TModalLoop& modal, const std::string& action);
void ShowInternalError(TModalLoop& modal, const std::string& action);
void ShowDateFormatError(TModalLoop& modal);

// Free space on the volume of the data folder, in kilobytes.
unsigned long long FreeDiskKilobytes();

}  // namespace playdex
