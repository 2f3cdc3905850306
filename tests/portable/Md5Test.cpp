/*
 * Checks Md5 against fixed digests in three ways: the one-shot Hex over a byte range, a streamed
 * Update and Final run fed one byte at a time, and Digest over UTF-16 text, which the last test
 * expects to hash the text's UTF-8 bytes and return lowercase hex.
 */
#include "base/Md5.h"

#include <gtest/gtest.h>

#include <string>

using sky::Md5;

TEST(Md5, Rfc1321TestSuite) {
    struct Case { const char* input; const char* digest; } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // char_traits length stops at the first zero byte, so the empty input hashes zero bytes;
    // streaming the input into the failure message names the failing case.
    for (const Case& c : cases) EXPECT_EQ(Md5::Hex(c.input, std::char_traits<char>::length(c.input)), c.digest) << c.input;
}

TEST(Md5, BlockBoundariesAndPiecewiseUpdates) {
    // 55, 56, 63, 64 and 65 bytes straddle the padding and length words.
    const char* digests[] = {"ef1772b6dff9a122358552954ad0df65", "3b0c8ac703f828b04c6c197006d17218",
                             "b06521f39153d618550606be297466d5", "014842d480b571495a4a0363793f7367",
                             "c743a45e0d2e6a95cb859adae0248435"};
    size_t lengths[] = {55, 56, 63, 64, 65};
    for (int i = 0; i < 5; ++i) {
        std::string text(lengths[i], 'a');
        EXPECT_EQ(Md5::Hex(text.data(), text.size()), digests[i]) << lengths[i];
        Md5 md5;
        // One byte per Update makes every block fill across many calls, so the streamed result
        // must match the one-shot Hex above for each length.
        for (char c : text) md5.Update(&c, 1);
        uint8_t out[16];
        md5.Final(out);
        char hex[33];
        // Each byte becomes two hex digits; size 3 leaves room for snprintf's terminator, so j =
        // 15 writes hex[30] and hex[31] and ends the string at hex[32].
        for (int j = 0; j < 16; ++j) snprintf(hex + 2 * j, 3, "%02x", out[j]);
        EXPECT_EQ(std::string(hex), digests[i]);
    }
}

TEST(Md5, PasswordDigestIsOfTheUtf8TextInLowercaseHex) {
    EXPECT_EQ(Md5::Digest(u"demo123"), u"62cc2d8b4bf2d8728120d052163a77df");
    // "密码" is E5 AF 86 E7 A0 81 in UTF-8.
    EXPECT_EQ(Md5::Digest(u"密码"), u"a8105204604a0b11e916f3879aae3b0b");
}
