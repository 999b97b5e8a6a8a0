// playdex_generate_library: writes a made-up but plausible toy library into a new Playdex
// database, so that the program can be measured on a library of a realistic size. The tables are
// made by the program's own database creation and the rows by the program's made-up library
// (domain/made_up_library.h); the rows follow from a seed and the day taken as today, so the same
// options always give the same file.
//
//   playdex_generate_library --out FILE [--size large|small] [--scale X] [--seed N]
//                            [--today YYYY-MM-DD]
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "base/date_time.h"
#include "db/schema.h"
#include "db/sqlite_engine.h"
#include "db/statement.h"
#include "domain/made_up_library.h"

namespace playdex::bench {
namespace {

namespace fs = std::filesystem;

struct TOptions {
    fs::path out;
    TMadeUpLibraryOptions library;
};

// Whole day numbers as the program counts them (0 is 30/12/1899).
int DayOf(TDateTime value) {
    return static_cast<int>(std::floor(value.value));
}

std::string Iso(int day) {
    return IsoDate(TDateTime(day));
}

// ---- the command line

[[noreturn]] void Usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "playdex_generate_library: " << problem << "\n";
    std::cerr << "Usage: playdex_generate_library --out FILE [--size large|small] [--scale X]\n"
                 "                                [--seed N] [--today YYYY-MM-DD]\n";
    std::exit(2);
}

TOptions ReadOptions(int argc, char** argv) {
    TOptions options;
    options.library.today = DayOf(Today());
    double scale = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--out") {
            options.out = value();
        } else if (arg == "--size") {
            const std::string size = value();
            if (size == "large")
                options.library.sizes = LargeMadeUpLibrary();
            else if (size == "small")
                options.library.sizes = SmallMadeUpLibrary();
            else
                Usage("--size is large or small, not \"" + size + "\"");
        } else if (arg == "--scale") {
            const std::string text = value();
            try {
                scale = std::stod(text);
            } catch (const std::exception&) {
                scale = 0;
            }
            if (!(scale > 0 && scale <= 100))
                Usage("--scale needs a number above 0, not \"" + text + "\"");
        } else if (arg == "--seed") {
            const std::string text = value();
            try {
                options.library.seed = std::stoull(text);
            } catch (const std::exception&) {
                Usage("--seed needs a whole number, not \"" + text + "\"");
            }
        } else if (arg == "--today") {
            const std::string text = value();
            TDateTime day;
            if (text.size() != 10 || !ParseIso(text, day))
                Usage("--today needs YYYY-MM-DD, not \"" + text + "\"");
            options.library.today = DayOf(day);
        } else if (arg == "--help" || arg == "-h") {
            Usage("");
        } else {
            Usage("unknown option \"" + arg + "\"");
        }
    }
    if (options.out.empty()) Usage("--out is needed");
    options.library.sizes = ScaledMadeUpLibrary(options.library.sizes, scale);
    return options;
}

std::int64_t Count(TConnection& connection, const std::string& table) {
    std::unique_ptr<TStatement> count = connection.NewStatement(true);
    count->SetSQL("SELECT count(*) FROM " + table);
    count->Open();
    return count->Field(0).AsInteger();
}

int Run(int argc, char** argv) {
    const TOptions options = ReadOptions(argc, argv);
    const auto started = std::chrono::steady_clock::now();

    TMadeUpLibrary library(options.library);
    library.Make();
    if (library.HistoryLeftOut() > 0)
        std::cerr << "playdex_generate_library: the toys have room for "
                  << options.library.sizes.history - library.HistoryLeftOut() << " loans only\n";

    // The file is made anew by the program's own database creation: every table and index.
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(options.out.string() + suffix, ignored);
    if (!options.out.parent_path().empty())
        fs::create_directories(options.out.parent_path(), ignored);
    CreateDatabaseFile(options.out);

    TSqliteDatabase database;
    try {
        // Speed while the rows go in: the file is thrown away if this fails half way.
        database.OpenForBulkLoad(options.out);
        database.ExecScript("PRAGMA cache_size=-400000");
        database.ExecScript("PRAGMA temp_store=MEMORY");
        database.StartTransaction();
        library.Write(database);
        database.Commit();
        database.ExecScript("ANALYZE");
        database.ExecScript("PRAGMA journal_mode=DELETE");
    } catch (...) {
        database.Close();
        fs::remove(options.out, ignored);
        throw;
    }

    const auto took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("Library %s (today %s, seed %llu)\n", options.out.c_str(),
                Iso(options.library.today).c_str(),
                static_cast<unsigned long long>(options.library.seed));
    for (const char* table : {"Branch", "ToyCategory", "Toys", "Members", "Children", "MemberFee",
                              "ToyLoan", "History", "Visit"})
        std::printf("  %-12s %10lld rows\n", table, static_cast<long long>(Count(database, table)));
    database.Close();
    std::printf("  %.1f MB, made in %.1f s\n",
                static_cast<double>(fs::file_size(options.out)) / (1024.0 * 1024.0), took);
    return 0;
}

}  // namespace
}  // namespace playdex::bench

int main(int argc, char** argv) {
    try {
        return playdex::bench::Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "playdex_generate_library: " << e.what() << "\n";
        return 1;
    }
}
