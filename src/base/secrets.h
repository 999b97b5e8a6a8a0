#pragma once
// Secrets kept in the settings (the catalogue passwords) are stored encrypted with a key that
// only this user can read: 32 random bytes in "secret.key" in the config folder, made with mode
// 0600 on first use. A protected text is "enc:" + base64url(nonce | ciphertext | tag) of
// AES-256-GCM, so a changed or foreign text is refused rather than read as garbage.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/exceptions.h"

namespace playdex {

class ESecretError : public ENestedException {
  public:
    using ENestedException::ENestedException;
    std::string ClassName() const override { return "ESecretError"; }
};

// The key file: the config folder + "secret.key".
std::filesystem::path SecretKeyFile();

// Throws ESecretError when the key cannot be read or made.
std::string ProtectSecret(std::string_view plain);
// A text that does not start with "enc:" is returned as it is (written by an older version);
// throws ESecretError for a protected text that does not decrypt with this user's key.
std::string UnprotectSecret(std::string_view stored);
bool IsProtectedSecret(std::string_view text);

// Catalogue addresses carry their password in the user-information part
// (scheme://user:password@host/...). These act on that password alone and leave addresses
// without one as they are.
std::string ProtectAddressPassword(std::string_view address);
std::string UnprotectAddressPassword(std::string_view address);
// The password replaced by one "*" per character, for logs and status texts.
std::string MaskAddressPassword(std::string_view address);

}  // namespace playdex
