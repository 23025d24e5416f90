// The text cipher on any text, under a fixed test key: decrypting gives the whole text or nothing, what
// decrypts encrypts back to a text that decrypts the same, and any bytes go through encrypt and decrypt
// unchanged. A key that is not 32 bytes is always refused.
#include <string>

#include "FuzzSupport.h"
#include "game/data/AES256Cipher.h"

namespace {
// A test key; never the one the settings ship.
const std::string kKey = "fuzz-test-key-0123456789abcdefgh";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::AES256Cipher;
    static_assert(sizeof("fuzz-test-key-0123456789abcdefgh") == 33);
    std::string text(reinterpret_cast<const char*>(data), size);

    std::string error;
    auto plain = AES256Cipher::AES_decrypt(text, kKey, &error);
    if (plain) {
        auto sealed = AES256Cipher::AES_encrypt(*plain, kKey);
        FUZZ_CHECK(sealed.has_value());
        FUZZ_CHECK(AES256Cipher::AES_decrypt(*sealed, kKey) == plain);
    } else {
        FUZZ_CHECK(!error.empty());
    }

    auto sealed = AES256Cipher::AES_encrypt(text, kKey);
    FUZZ_CHECK(sealed.has_value());
    FUZZ_CHECK(AES256Cipher::AES_decrypt(*sealed, kKey) == text);

    std::string shortKey = text.substr(0, size % 32);
    error.clear();
    FUZZ_CHECK(!AES256Cipher::AES_decrypt(text, shortKey, &error) && !error.empty());
    return 0;
}
