#pragma once
// The checks every request to the program passes: the per-launch secret, the Host header against
// DNS rebinding, the Origin of state-changing requests, and the headers every answer carries.
//
// The secret never travels on a command line: the browser is opened on a one-time launch address
// that works once, within a minute, and trades itself for the secret's cookie. The program
// listens on a loopback address of its own, chosen from its data folder, so the cookie goes to
// no other local service and a program on another data folder keeps a cookie of its own.
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace playdex {

// A random hexadecimal token of the given number of bytes, from the kernel's generator.
std::string RandomToken(std::size_t bytes);

bool ConstantTimeEquals(std::string_view a, std::string_view b);

// The value of one cookie in a Cookie header; empty when absent.
std::string CookieValue(std::string_view header, std::string_view name);

// An address of the 127.0.0.0/8 loopback range for the given data folder: always the same for
// the folder, never 127.0.0.1, and different for different folders but by rare chance.
std::string LoopbackAddressFor(std::string_view dataFolder);

class TRequestGuard {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds LaunchTokenLife{60};
    static constexpr const char* CookieName = "playdex";

    TRequestGuard(std::string secret, std::string host, int port)
        : secret_(std::move(secret)), host_(std::move(host)), port_(port) {}

    const std::string& Secret() const { return secret_; }
    int Port() const { return port_; }
    // "http://HOST:PORT", the origin of the program's pages.
    std::string Origin() const;
    bool HostAllowed(std::string_view host) const;
    bool OriginAllowed(std::string_view origin) const;
    // The secret given by the cookie header or, on the entry address, by the "key" parameter.
    bool SecretGiven(std::string_view cookieHeader, std::string_view keyParameter) const;
    std::string SetCookieHeader() const;

    // A token for the entry address that works once, within LaunchTokenLife.
    std::string IssueLaunchToken(Clock::time_point now = Clock::now());
    // True, once, for a token issued less than LaunchTokenLife ago.
    bool TakeLaunchToken(std::string_view token, Clock::time_point now = Clock::now());

  private:
    struct TLaunchToken {
        std::string token;
        Clock::time_point issued;
    };

    std::string secret_;
    std::string host_;
    int port_;
    std::mutex launchMutex_;
    std::vector<TLaunchToken> launchTokens_;
};

// Allows only the program's own scripts; inline styles stay (pages carry style attributes).
extern const char* const ContentSecurityPolicy;

}  // namespace playdex
