/*
 * Fills the context for the about page and answers Success, which the action table maps to a
 * template view. The libraries pass through two forms: LibrariesUsed gives plain text records, and
 * execute turns each into a finished piece of HTML.
 */
#include "pages/about_page.h"

#include <cairo.h>
#include <httplib.h>
#include <jconfig.h>
#include <openssl/crypto.h>
#include <sqlite3.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "base/html_escape.h"
#include "base/maker.h"
#include "base/settings.h"
#include "framework/context.h"

namespace playdex {

namespace {

// Each part takes three decimal digits: 2001005 / 1000000 is 2, 2001005 / 1000 is 2001 and leaves
// 1 after % 1000, and 2001005 % 1000 is 5.
std::string DottedVersion(int number) {
    // libjpeg-turbo writes 2.1.5 as 2001005.
    return std::to_string(number / 1000000) + "." + std::to_string(number / 1000 % 1000) + "." +
           std::to_string(number % 1000);
}

}  // namespace

// SQLite, Cairo and OpenSSL are asked through function calls at run time; the other versions shown
// are macros fixed at build time.
std::vector<TLibraryUsed> LibrariesUsed() {
    return {
        {"SQLite", "https://www.sqlite.org/", sqlite3_libversion(), "public domain"},
        {"Cairo", "https://www.cairographics.org/", cairo_version_string(),
         "GNU LGPL 2.1 or Mozilla Public License 1.1"},
        {"libjpeg-turbo", "https://libjpeg-turbo.org/", DottedVersion(LIBJPEG_TURBO_VERSION_NUMBER),
         "IJG licence, BSD 3-clause and zlib licences"},
        {"libexif", "https://libexif.github.io/", "", "GNU LGPL 2.1 or later"},
        {"OpenSSL", "https://www.openssl.org/", OpenSSL_version(OPENSSL_VERSION),
         "Apache License 2.0"},
        {"cpp-httplib", "https://github.com/yhirose/cpp-httplib", CPPHTTPLIB_VERSION,
         "MIT licence"},
        {"JSON for Modern C++ (nlohmann-json)", "https://json.nlohmann.me/",
         std::to_string(NLOHMANN_JSON_VERSION_MAJOR) + "." +
             std::to_string(NLOHMANN_JSON_VERSION_MINOR) + "." +
             std::to_string(NLOHMANN_JSON_VERSION_PATCH),
         "MIT licence"},
    };
}

std::string TAboutAction::execute() {
    TContext& context = requireContext();
    context.put("templateName", "about");
    context.put("version", ProductVersion);
    context.put("author", ProductLongName);
    context.put("copyright", std::string("Copyright ") + ProductLongName);
    const TOutsideAddresses addresses = OutsideAddresses();
    context.put("email", addresses.Support);
    context.put("blogURL", addresses.News);
    auto address = std::make_unique<TStringList>();
    // With no web address the list stays empty instead of holding a blank entry.
    if (!addresses.Web.empty()) address->add(addresses.Web);
    context.putObject("address", std::move(address));
    auto libraries = std::make_unique<TStringList>();
    // The entries are markup, so each plain part is escaped before it is joined to the tags. An
    // empty version also drops its leading space, leaving one space before the licence.
    for (const TLibraryUsed& library : LibrariesUsed()) {
        libraries->add("<a href=\"" + HTMLEscape(library.address) + "\">" +
                       HTMLEscape(library.name) + "</a>" +
                       (library.version.empty() ? "" : " " + HTMLEscape(library.version)) + " (" +
                       HTMLEscape(library.licence) + ")");
    }
    context.putObject("libraries", std::move(libraries));
    return ActionStatus::Success;
}

}  // namespace playdex
