/*
 * Encrypts text to Base64 and back with OpenSSL's EVP interface. Encryption goes through Run and
 * then ToBase64; decryption goes through FromBase64 and then Run, which serves both directions.
 * The public methods check the key's length before Run, because Run hands over a bare pointer to
 * the key. Failures come back as an empty optional with an optional message, and nothing is kept
 * between calls.
 */
#include "game/data/AES256Cipher.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>
#include <vector>

namespace game {
namespace {
constexpr size_t kKeyBytes = 32;
// Texts already saved depend on this vector: with another one their first 16 bytes would decrypt
// differently.
constexpr unsigned char kZeroIv[16] = {};

// Returns nullopt itself, so a caller can set the message and leave in one statement; `error` may
// be null.
std::nullopt_t Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// One pass of AES-256-CBC with PKCS #7 padding; false when the data does not decrypt cleanly.
bool Run(bool encrypt, const std::string& key, const unsigned char* in, int length, std::string& out) {
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return false;
    auto keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keyBytes, kZeroIv, encrypt ? 1 : 0) != 1)
        return false;
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes become 32, and 32 become
    // 48.
    std::vector<unsigned char> buffer(static_cast<size_t>(length) + 16);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), buffer.data(), &written, in, length) != 1) return false;
    // The last block and its padding are dealt with here; when decrypting, bad padding fails at
    // this call, before `out` has been touched.
    if (EVP_CipherFinal_ex(ctx.get(), buffer.data() + written, &last) != 1) return false;
    out.assign(reinterpret_cast<const char*>(buffer.data()),
               static_cast<size_t>(written) + static_cast<size_t>(last));
    return true;
}

std::string ToBase64(const std::string& bytes) {
    // Every 3 bytes, or part of 3, take 4 characters: 16 bytes give 24. EVP_EncodeBlock also
    // writes a closing zero, which lands on the string's own terminator and is not counted in `n`.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// Standard alphabet with "=" padding and no line breaks; anything else is refused.
std::optional<std::string> FromBase64(const std::string& text) {
    // This check and the loop below come first because EVP_DecodeBlock itself tolerates white
    // space around the text.
    if (text.size() % 4 != 0) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool padding = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || padding))
            return std::nullopt;
    }
    std::string out(3 * (text.size() / 4), '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes: take them off.
    size_t pad =
        text.size() >= 2 && text[text.size() - 1] == '=' ? (text[text.size() - 2] == '=' ? 2 : 1) : 0;
    // For "TQ==" the decoder reports 3 bytes, of which 2 stand for padding, so 1 remains.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}
}  // namespace

// An empty text is valid input: it becomes one block of padding, 24 characters of Base64, and
// decrypts to an empty string, not to none.
std::optional<std::string> AES256Cipher::AES_encrypt(const std::string& Input, const std::string& key,
                                                     std::string* error) {
    if (key.size() != kKeyBytes) return Fail(error, "the cipher key must be exactly 32 bytes");
    std::string sealed;
    if (!Run(true, key, reinterpret_cast<const unsigned char*>(Input.data()), static_cast<int>(Input.size()),
             sealed))
        return Fail(error, "the text could not be encrypted");
    return ToBase64(sealed);
}

std::optional<std::string> AES256Cipher::AES_decrypt(const std::string& Input, const std::string& key,
                                                     std::string* error) {
    if (key.size() != kKeyBytes) return Fail(error, "the cipher key must be exactly 32 bytes");
    std::optional<std::string> sealed = FromBase64(Input);
    // Padding makes even the shortest cipher text one whole block, so an empty or uneven length is
    // refused before any decryption.
    if (!sealed || sealed->empty() || sealed->size() % 16 != 0)
        return Fail(error, "the text is not a cipher text");
    std::string plain;
    if (!Run(false, key, reinterpret_cast<const unsigned char*>(sealed->data()),
             static_cast<int>(sealed->size()), plain))
        return Fail(error, "the text does not decrypt under this key");
    return plain;
}

}  // namespace game
