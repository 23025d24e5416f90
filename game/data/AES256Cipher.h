#pragma once
// The text cipher of the saved data: AES-256-CBC with a zero vector and PKCS #7 padding, armoured in
// Base64. Stateless; equal texts under an equal key give equal cipher texts.
#include <optional>
#include <string>

namespace game {

class AES256Cipher {
  public:
    /// Base64 of the UTF-8 bytes of `Input` encrypted under `key`. None (and `error` set) when the key
    /// is not exactly 32 bytes.
    static std::optional<std::string> AES_encrypt(const std::string& Input, const std::string& key,
                                                  std::string* error = nullptr);
    /// The text back. None (and `error` set) for a key that is not 32 bytes, a text that is not Base64,
    /// or one that does not decrypt to well-padded data under the key; never a partial text.
    static std::optional<std::string> AES_decrypt(const std::string& Input, const std::string& key,
                                                  std::string* error = nullptr);
};

}  // namespace game
