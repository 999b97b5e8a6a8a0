/*
 * Fills the context for the "welcome" template and returns Success; no branch here returns another
 * status. The action puts in the user name, addresses and four tag clouds, then adds optional keys
 * only when their condition holds: new log problems, an old program file, no database, an empty
 * library. The helpers above it turn their own failures into -1 or false, so the matching prompt
 * is simply left out.
 */
#include "pages/welcome_action.h"

#include <sys/stat.h>

#include <cmath>
#include <ctime>
#include <filesystem>

#include "base/date_time.h"
#include "base/host.h"
#include "base/logging.h"
#include "base/program.h"
#include "base/text.h"
#include "db/database.h"
#include "db/database_file.h"
#include "domain/demo_library.h"
#include "domain/member.h"
#include "framework/context.h"
#include "pages/error_report.h"
#include "pages/sized_labels.h"

namespace playdex {

namespace {

// The age of the running program, read once.
int ProgramAgeInDays() {
    static const int age = [] {
        std::error_code ignored;
        auto self = std::filesystem::read_symlink("/proc/self/exe", ignored);
        // With the error code passed in, a link that cannot be read gives an empty path instead of
        // an exception, and so an age of -1.
        return self.empty() ? -1 : FileAgeInDays(self.string());
    }();
    return age;
}

// An empty library is offered the demo library; a library that cannot be read is not.
bool OffersDemoLibrary() {
    // The order matters: the module is tested before its components are touched, and the library
    // is queried only once the database is open.
    if (!DatabaseModule() || !Components().ABSDatabase.IsOpen()) return false;
    try {
        return LibraryIsEmpty();
    } catch (const std::exception& e) {
        Logger().warn("Cannot tell whether the library is empty");
        Logger().warn(e.what());
        return false;
    }
}

}  // namespace

// Counts calendar days in local time, not periods of 24 hours: a file written at 23:50 yesterday
// is 1 day old just after midnight. A file dated tomorrow also gives -1, the same value as a
// failure.
int FileAgeInDays(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return -1;
    std::tm local{};
    time_t written = status.st_mtime;
    if (!::localtime_r(&written, &local)) return -1;
    TDateTime day;
    if (!TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, day)) return -1;
    return static_cast<int>(std::lround(Today().value - day.value));
}

std::string TWelcomeAction::execute() {
    TContext& context = requireContext();
    context.put("templateName", "welcome");
    context.put("userName", SessionUserName());
    const TOutsideAddresses addresses = OutsideAddresses();
    context.put("playdexVersionURL", WithProgramVersion(addresses.Upgrade));
    context.put("playdexUpgradeURL", WithProgramVersion(addresses.Upgrade));
    context.put("playdexBlogURL", WithProgramVersion(addresses.News));
    context.put("organisationName",
                Program().userConfig ? Program().userConfig->TitleBar : std::string());

    const ErrorCounts& problems = ErrorCounter();
    if (problems.hasNew()) {
        context.put("logChanged", "!");
        // These are the total counts, not just the new problems that made them appear.
        context.put("errors", std::to_string(problems.totalErrors()));
        context.put("warnings", std::to_string(problems.totalWarnings()));
    }

    // The clouds are counted afresh each time the page is shown.
    context.putObject("categories", SizedLabels("#ActiveToysPerCategory"));
    context.putObject("history", SizedLabels("#CountHistoryPerYear"));
    context.putObject("branches", SizedLabels("#MembersPerBranch"));
    context.putObject("members", SizedLabels("#MembersWithOldestOverdueToys",
                                             {TSqlValue::Date(Today()), TSqlValue::Date(Today())}));
    context.put("items", Program().vocabulary->Toys);

    const int age = ProgramAgeInDays();
    // The prompt starts at "28 days old"; an unknown age of -1 fails the test too.
    if (age > 27) context.put("upgradePrompt", std::to_string(age) + " days old");
    context.put("playdexLogoName", "logo.png");
    if (!DatabaseExists()) context.put("missingDatabase", "true");
    if (OffersDemoLibrary()) {
        context.put("demoLibrary", "true");
        context.put("demoToys", LowerCase(Program().vocabulary->Toys));
    }
    return ActionStatus::Success;
}

}  // namespace playdex
