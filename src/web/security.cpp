/*
 * Supplies the random tokens, the cookie handling and the comparisons by which a request is
 * accepted or refused. A launch token from IssueLaunchToken is spent by TakeLaunchToken, while
 * SetCookieHeader hands out the lasting secret that SecretGiven later looks for. The launch tokens
 * are the guard's only changing state and have a mutex of their own; the secret, host and port
 * stay as constructed.
 */
#include "web/security.h"

#include <sys/random.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "base/text.h"

namespace playdex {

// Fetches not listed fall back to 'none'. form-action, frame-ancestors and base-uri have no such
// fallback, so they are named as well. 'self' for both frame rules lets the program's pages frame
// one another.
const char* const ContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data:; connect-src 'self'; frame-src 'self'; form-action 'self'; "
    "frame-ancestors 'self'; base-uri 'self'";

// The text is twice as long as `bytes`, two digits for each: 24 bytes give 48 characters.
std::string RandomToken(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked for or be interrupted by a signal, so the loop
    // goes on from what is already filled.
    while (filled < bytes) {
        ssize_t got = ::getrandom(buffer.data() + filled, bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("Cannot read random bytes");
        }
        filled += static_cast<std::size_t>(got);
    }
    static const char digits[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : buffer) {
        token += digits[b >> 4];
        token += digits[b & 15];
    }
    return token;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Gathers the differences of all bytes rather than stopping at the first, so the time taken
    // does not show how much of a guess was right.
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::string CookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        auto end = header.find(';');
        std::string_view pair = header.substr(0, end);
        while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
        auto eq = pair.find('=');
        // The name must match exactly, and the value runs from the first '=' on, so "playdex=x=y"
        // gives "x=y".
        if (eq != std::string_view::npos && pair.substr(0, eq) == name)
            return std::string(pair.substr(eq + 1));
        if (end == std::string_view::npos) break;
        header.remove_prefix(end + 1);
    }
    return {};
}

// A hash of 1000 gives 1000 % 254 + 1 = 239, then 0, then 0 + 2, hence 127.239.0.2.
std::string LoopbackAddressFor(std::string_view dataFolder) {
    std::uint64_t hash = StableHash(dataFolder);
    int second = static_cast<int>(hash % 254) + 1;          // 1..254
    int third = static_cast<int>((hash >> 16) % 256);       // 0..255
    int fourth = static_cast<int>((hash >> 32) % 253) + 2;  // 2..254: never .0, .1 or .255
    return "127." + std::to_string(second) + "." + std::to_string(third) + "." +
           std::to_string(fourth);
}

std::string TRequestGuard::Origin() const {
    return "http://" + host_ + ":" + std::to_string(port_);
}

bool TRequestGuard::HostAllowed(std::string_view host) const {
    // The port is part of the comparison, and another name for the same machine, such as
    // "localhost", does not match a numeric host.
    return host == host_ + ":" + std::to_string(port_);
}

bool TRequestGuard::OriginAllowed(std::string_view origin) const {
    return origin == Origin();
}

bool TRequestGuard::SecretGiven(std::string_view cookieHeader, std::string_view key) const {
    return ConstantTimeEquals(CookieValue(cookieHeader, CookieName), secret_) ||
           ConstantTimeEquals(key, secret_);
}

std::string TRequestGuard::SetCookieHeader() const {
    // HttpOnly hides the secret from page scripts, and SameSite=Strict keeps the browser from
    // sending it with requests that other sites start.
    return std::string(CookieName) + "=" + secret_ + "; Path=/; HttpOnly; SameSite=Strict";
}

std::string TRequestGuard::IssueLaunchToken(Clock::time_point now) {
    std::string token = RandomToken(24);
    std::lock_guard lock(launchMutex_);
    // Clearing expired tokens on each issue keeps unused launch addresses from piling up.
    std::erase_if(launchTokens_,
                  [&](const TLaunchToken& t) { return now - t.issued >= LaunchTokenLife; });
    launchTokens_.push_back({token, now});
    return token;
}

bool TRequestGuard::TakeLaunchToken(std::string_view token, Clock::time_point now) {
    if (token.empty()) return false;
    std::lock_guard lock(launchMutex_);
    auto found =
        std::find_if(launchTokens_.begin(), launchTokens_.end(),
                     [&](const TLaunchToken& t) { return ConstantTimeEquals(t.token, token); });
    if (found == launchTokens_.end()) return false;
    bool fresh = now - found->issued < LaunchTokenLife;
    // Removed whether fresh or not, so no token can be tried twice. At exactly 60 seconds it is
    // already too old, the same limit as in IssueLaunchToken.
    launchTokens_.erase(found);
    return fresh;
}

}  // namespace playdex
