#include "base/secrets.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "base/program.h"

namespace playdex {

namespace {

constexpr std::string_view Prefix = "enc:";
constexpr std::size_t KeySize = 32;
constexpr std::size_t NonceSize = 12;
constexpr std::size_t TagSize = 16;

// Wiped when it goes out of scope.
struct TKey {
    std::array<unsigned char, KeySize> bytes{};
    ~TKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

[[noreturn]] void Fail(const std::string& text) {
    throw ESecretError(text);
}

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool ReadKey(const std::filesystem::path& file, TKey& key) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        Fail(SystemError("Cannot read the key file \"" + file.string() + "\""));
    }
    struct stat info {};
    ssize_t got = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_size == static_cast<off_t>(KeySize))
        got = ::read(fd, key.bytes.data(), KeySize);
    ::close(fd);
    if (got != static_cast<ssize_t>(KeySize))
        Fail("The key file \"" + file.string() + "\" is damaged");
    return true;
}

// The key is written to a private new file first and linked into place, so a reader never sees
// a half-written key and two first uses agree on one key.
void LoadKey(TKey& key) {
    const std::filesystem::path file = SecretKeyFile();
    if (ReadKey(file, key)) return;
    std::string temporary = (file.parent_path() / ".secret.key.XXXXXX").string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        Fail(SystemError("Cannot create the key file in \"" + file.parent_path().string() + "\""));
    bool written = RAND_bytes(key.bytes.data(), KeySize) == 1 && ::fchmod(fd, 0600) == 0 &&
                   ::write(fd, key.bytes.data(), KeySize) == static_cast<ssize_t>(KeySize) &&
                   ::fsync(fd) == 0;
    ::close(fd);
    const bool linked = written && ::link(temporary.c_str(), file.c_str()) == 0;
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked) return;
    if (written && linkError == EEXIST && ReadKey(file, key)) return;
    Fail("Cannot create the key file \"" + file.string() + "\"");
}

const char* const Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64Url(const std::vector<unsigned char>& data) {
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += Alphabet[v >> 18];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += Alphabet[v & 63];
    }
    if (i + 1 == data.size()) {
        const unsigned v = data[i] << 16;
        out += Alphabet[v >> 18];
        out += Alphabet[(v >> 12) & 63];
    } else if (i + 2 == data.size()) {
        const unsigned v = (data[i] << 16) | (data[i + 1] << 8);
        out += Alphabet[v >> 18];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
    }
    return out;
}

bool FromBase64Url(std::string_view text, std::vector<unsigned char>& data) {
    data.clear();
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const char* at = std::strchr(Alphabet, c);
        if (c == '\0' || at == nullptr) return false;
        buffer = (buffer << 6) | static_cast<unsigned>(at - Alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            data.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    return bits < 6;
}

using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

TCipherContext NewContext() {
    TCipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) Fail("Cannot start the cipher");
    return context;
}

// Start and end of the password inside an address; false when it has none.
bool FindPassword(std::string_view address, std::size_t& start, std::size_t& end) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return false;
    const std::size_t from = scheme + 3;
    std::size_t to = address.find_first_of("/?#", from);
    if (to == std::string_view::npos) to = address.size();
    const std::string_view authority = address.substr(from, to - from);
    const std::size_t at = authority.rfind('@');
    const std::size_t colon = authority.find(':');
    if (at == std::string_view::npos || colon == std::string_view::npos || colon > at) return false;
    start = from + colon + 1;
    end = from + at;
    return true;
}

std::string ReplacePassword(std::string_view address, std::string (*change)(std::string_view)) {
    std::size_t start, end;
    if (!FindPassword(address, start, end) || start == end) return std::string(address);
    return std::string(address.substr(0, start)) + change(address.substr(start, end - start)) +
           std::string(address.substr(end));
}

}  // namespace

std::filesystem::path SecretKeyFile() {
    return Program().folders.config / "secret.key";
}

bool IsProtectedSecret(std::string_view text) {
    return text.substr(0, Prefix.size()) == Prefix;
}

std::string ProtectSecret(std::string_view plain) {
    TKey key;
    LoadKey(key);
    std::vector<unsigned char> out(NonceSize + plain.size() + TagSize);
    if (RAND_bytes(out.data(), NonceSize) != 1) Fail("Cannot make a random nonce");
    TCipherContext context = NewContext();
    int length = 0;
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(),
                           out.data()) != 1 ||
        EVP_EncryptUpdate(context.get(), out.data() + NonceSize, &length,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + NonceSize + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize,
                            out.data() + NonceSize + plain.size()) != 1)
        Fail("Cannot encrypt a secret");
    return std::string(Prefix) + Base64Url(out);
}

std::string UnprotectSecret(std::string_view stored) {
    if (!IsProtectedSecret(stored)) return std::string(stored);
    std::vector<unsigned char> data;
    if (!FromBase64Url(stored.substr(Prefix.size()), data) || data.size() < NonceSize + TagSize)
        Fail("A protected secret is damaged");
    TKey key;
    LoadKey(key);
    const std::size_t size = data.size() - NonceSize - TagSize;
    std::string plain(size, '\0');
    TCipherContext context = NewContext();
    int length = 0;
    auto* output = reinterpret_cast<unsigned char*>(plain.data());
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(),
                           data.data()) != 1 ||
        EVP_DecryptUpdate(context.get(), output, &length, data.data() + NonceSize,
                          static_cast<int>(size)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize,
                            data.data() + NonceSize + size) != 1 ||
        EVP_DecryptFinal_ex(context.get(), output + length, &length) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        Fail("A protected secret does not open with this user's key");
    }
    return plain;
}

std::string ProtectAddressPassword(std::string_view address) {
    return ReplacePassword(address, [](std::string_view password) {
        return IsProtectedSecret(password) ? std::string(password) : ProtectSecret(password);
    });
}

std::string UnprotectAddressPassword(std::string_view address) {
    return ReplacePassword(address, &UnprotectSecret);
}

std::string MaskAddressPassword(std::string_view address) {
    return ReplacePassword(address, [](std::string_view password) {
        std::string stars;
        // One star per character: UTF-8 continuation bytes do not count.
        for (unsigned char c : password)
            if ((c & 0xC0) != 0x80) stars += '*';
        return stars;
    });
}

}  // namespace playdex
