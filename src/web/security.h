#pragma once
// The checks every request to the program passes: the per-launch secret, the Host header against
// DNS rebinding, the Origin of state-changing requests, and the headers every answer carries.
#include <string>
#include <string_view>

namespace playdex {

// A random hexadecimal token of the given number of bytes, from the kernel's generator.
std::string RandomToken(std::size_t bytes);

bool ConstantTimeEquals(std::string_view a, std::string_view b);

// The value of one cookie in a Cookie header; empty when absent.
std::string CookieValue(std::string_view header, std::string_view name);

class TRequestGuard {
  public:
    TRequestGuard(std::string secret, int port) : secret_(std::move(secret)), port_(port) {}

    static constexpr const char* CookieName = "playdex";

    const std::string& Secret() const { return secret_; }
    int Port() const { return port_; }
    bool HostAllowed(std::string_view host) const;
    bool OriginAllowed(std::string_view origin) const;
    // The secret given by the cookie header or, on the entry address, by the "key" parameter.
    bool SecretGiven(std::string_view cookieHeader, std::string_view keyParameter) const;
    std::string SetCookieHeader() const;

  private:
    std::string secret_;
    int port_;
};

// Allows only the program's own scripts; inline styles stay (pages carry style attributes).
extern const char* const ContentSecurityPolicy;

}  // namespace playdex
