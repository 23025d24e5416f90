/*
 * Checks the game's text cipher against a published AES-256 CBC vector, then for repeatable
 * output, round trips and refusals. Sealed text comes out as Base64, so the vector test turns it
 * back into bytes with a decoder of its own, while the other tests work on the sealed string as it
 * is. A failure shows as an empty optional, with the reason in the error string the caller hands
 * in.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/AES256Cipher.h"

using game::AES256Cipher;

namespace {
// Exactly 32 one-byte characters, the length the cipher demands; the bad-key cases cut it to 31
// and extend it to 33.
const std::string kKey = "Kp7mXq2vNz9cLb4h#Jt6Wd8sRf3yGn5u";

std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string Base64Decode(const std::string& text);  // below, written independently of the cipher

// NIST SP 800-38A F.2.5 (CBC-AES256): with a zero vector, feeding P1 xor IV as the first block makes CBC
// chain exactly as the published vector does, so the first four cipher blocks must match.
TEST(AES256Cipher, MatchesThePublishedCbcVector) {
    std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    std::string plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    // Changes the first block in place: its second byte, for instance, goes from c1 to c0. The
    // round trip below therefore gives back this changed text, not the published one.
    for (int i = 0; i < 16; ++i) plain[i] = static_cast<char>(plain[i] ^ iv[i]);
    auto sealed = AES256Cipher::AES_encrypt(plain, key);
    ASSERT_TRUE(sealed);
    std::string bytes = Base64Decode(*sealed);
    ASSERT_EQ(bytes.size(), 80u) << "four blocks and a whole block of padding";
    EXPECT_EQ(bytes.substr(0, 64),
              FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                      "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"));
    auto back = AES256Cipher::AES_decrypt(*sealed, key);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);
}

TEST(AES256Cipher, EmptyTextIsOneBlockOfPadding) {
    auto sealed = AES256Cipher::AES_encrypt("", kKey);
    ASSERT_TRUE(sealed);
    // Sixteen bytes are five groups of three and one byte over, so six Base64 groups of four
    // characters.
    EXPECT_EQ(sealed->size(), 24u);
    EXPECT_EQ(AES256Cipher::AES_decrypt(*sealed, kKey), std::string());
}

TEST(AES256Cipher, IsDeterministicAndRoundTripsAnyText) {
    for (std::string text : {std::string("{\"gold\":[{\"value\":5}]}"), std::string("꽃밭 🌼 Wiese – prés"),
                             std::string(1000, 'x'), std::string("quote \" and \\ back")}) {
        auto a = AES256Cipher::AES_encrypt(text, kKey);
        auto b = AES256Cipher::AES_encrypt(text, kKey);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(*a, *b);
        EXPECT_EQ(a->find('\n'), std::string::npos);
        EXPECT_EQ(AES256Cipher::AES_decrypt(*a, kKey), text);
    }
}

TEST(AES256Cipher, BadKeysAndDamagedTextsFailCleanly) {
    // These 22 characters seal to two blocks, 32 bytes or 44 Base64 characters. The case that cuts
    // off four leaves 40, which are 30 bytes and no longer whole blocks.
    std::string sealed = *AES256Cipher::AES_encrypt("{\"gold\":[{\"value\":5}]}", kKey);
    struct Case {
        const char* what;
        std::string text, key;
    } cases[] = {
        {"a key of 31 bytes", sealed, kKey.substr(1)},
        {"a key of 33 bytes", sealed, kKey + "!"},
        {"another key", sealed, "00000000000000000000000000000000"},
        {"not Base64", "%%%%" + sealed.substr(4), kKey},
        {"cut short", sealed.substr(0, sealed.size() - 4), kKey},
        {"a partial block", "QUJDRA==", kKey},
        {"nothing", "", kKey},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(AES256Cipher::AES_decrypt(c.text, c.key, &error), std::nullopt) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_EQ(AES256Cipher::AES_encrypt("x", "short", &error), std::nullopt);
    EXPECT_EQ(error, "the cipher key must be exactly 32 bytes");
}

// Collects six bits a character and gives out a byte once eight are there: over four characters
// the count reaches 6, 12, 10 and 8, which makes three bytes. The text may hold only the alphabet
// and closing equals signs, since other characters are not detected.
std::string Base64Decode(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        bits = (bits << 6) | static_cast<unsigned>(alphabet.find(c));
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xff));
        }
    }
    return out;
}
}  // namespace
