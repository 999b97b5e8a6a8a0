#include "web/security.h"

#include <sys/random.h>

#include <stdexcept>
#include <vector>

namespace playdex {

const char* const ContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data:; connect-src 'self'; frame-src 'self'; form-action 'self'; "
    "frame-ancestors 'self'; base-uri 'self'";

std::string RandomToken(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    std::size_t filled = 0;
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
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::string CookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        auto end = header.find(';');
        std::string_view pair = header.substr(0, end);
        while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
        auto eq = pair.find('=');
        if (eq != std::string_view::npos && pair.substr(0, eq) == name)
            return std::string(pair.substr(eq + 1));
        if (end == std::string_view::npos) break;
        header.remove_prefix(end + 1);
    }
    return {};
}

bool TRequestGuard::HostAllowed(std::string_view host) const {
    std::string port = ":" + std::to_string(port_);
    return host == "127.0.0.1" + port || host == "localhost" + port;
}

bool TRequestGuard::OriginAllowed(std::string_view origin) const {
    std::string port = ":" + std::to_string(port_);
    return origin == "http://127.0.0.1" + port || origin == "http://localhost" + port;
}

bool TRequestGuard::SecretGiven(std::string_view cookieHeader, std::string_view key) const {
    return ConstantTimeEquals(CookieValue(cookieHeader, CookieName), secret_) ||
           ConstantTimeEquals(key, secret_);
}

std::string TRequestGuard::SetCookieHeader() const {
    return std::string(CookieName) + "=" + secret_ + "; Path=/; HttpOnly; SameSite=Strict";
}

}  // namespace playdex
