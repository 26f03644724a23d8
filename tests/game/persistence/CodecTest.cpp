/*
 * Checks the layers that turn save text into a file and back, first one at a time and then
 * stacked. Encrypting goes from UTF-8 to UTF-16LE, through DES in CBC mode, to Base64, and
 * decrypting takes the same path backwards. Each layer reports input it cannot accept as a
 * SaveFormatError, while a weak key is an invalid argument to the cipher's constructor. The small
 * helpers at the top convert between numbers, raw bytes and hex so that the expected values stay
 * readable.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/persistence/Base64.h"
#include "game/persistence/DesCbc.h"
#include "game/persistence/SaveCipher.h"
#include "game/persistence/SaveFormatError.h"
#include "game/persistence/Utf16Le.h"

namespace lf::test {
namespace {

// Fills the block from its last byte to its first, so the number reads in the same order as the
// bytes: 0x0102030405060708 gives b[0] = 1 and b[7] = 8.
DesCbc::Block BlockOf(uint64_t v) {
    DesCbc::Block b{};
    for (size_t i = 8; i-- > 0; v >>= 8) b[i] = static_cast<uint8_t>(v & 0xFF);
    return b;
}

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Taking each byte as unsigned keeps the shift from going negative: 0xe9 splits into 14 and 9
    // and prints as "e9".
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::string Unhex(std::string_view hex) {
    std::string out;
    // An odd last digit is dropped, so "410" becomes the single byte 0x41. The test for an odd
    // number of bytes depends on that.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

TEST(Utf16LeTest, EncodesEveryPlaneLittleEndianWithoutAMark) {
    struct Case {
        const char* utf8;
        const char* hex;
    };
    const Case cases[] = {
        {"", ""},
        {"A", "4100"},
        {"\xc3\xa9", "e900"},                          // é
        {"\xe5\x85\xb3\xe5\x8d\xa1", "73516153"},      // 关卡
        {"\xf0\x9f\x94\xa5", "3dd825dd"},              // U+1F525: a surrogate pair
        {"\xf4\x8f\xbf\xbf", "ffdbffdf"},              // U+10FFFF, the last code point
    };
    // Both directions are checked. For U+1F525, taking off 0x10000 leaves 0xF525; its upper ten
    // bits are 0x3D and its lower ten 0x125, giving the units D83D and DD25, each written low byte
    // first.
    for (const Case& c : cases) {
        const std::string bytes = Utf16Le::FromUtf8(c.utf8);
        EXPECT_EQ(Hex(bytes), c.hex) << c.utf8;
        EXPECT_EQ(Utf16Le::ToUtf8(bytes), c.utf8) << c.hex;
    }
}

TEST(Utf16LeTest, RefusesMalformedUtf8) {
    const char* cases[] = {
        "\x80",              // stray continuation byte
        "\xc0\xaf",          // overlong "/"
        "\xe4\xb8",          // truncated sequence
        "\xed\xa0\x80",      // an encoded surrogate
        "\xf4\x90\x80\x80",  // beyond U+10FFFF
        "\xff",
    };
    // The message prints hex because these bytes are not valid text.
    for (const char* c : cases) EXPECT_THROW(Utf16Le::FromUtf8(c), SaveFormatError) << Hex(c);
}

TEST(Utf16LeTest, RefusesMalformedUtf16) {
    const char* cases[] = {
        "410",       // odd number of bytes
        "00dc",      // a low surrogate alone
        "3dd8",      // a high surrogate at the end
        "3dd84100",  // a high surrogate before a plain unit
    };
    for (const char* c : cases) EXPECT_THROW(Utf16Le::ToUtf8(Unhex(c)), SaveFormatError) << c;
    EXPECT_THROW(Utf16Le::ToUtf8("A"), SaveFormatError);
}

TEST(Base64Test, MatchesTheStandardVectors) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // The last pair is there for the end of the alphabet: its bits split into 62, 63 and 60, which
    // are "+", "/" and "8".
    const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes);
    }
}

TEST(Base64Test, RefusesTextThatIsNotBase64) {
    // These are a character outside the alphabet, three texts whose length or padding is wrong,
    // and the URL variant of the alphabet, which is not accepted.
    for (const char* text : {"Zm9v!", "Zg", "Zg=", "Z", "Zm9v-_"}) {
        EXPECT_THROW(Base64::Decode(text), SaveFormatError) << text;
    }
}

TEST(DesCbcTest, MatchesThePublishedCbcExample) {
    // The classic CBC example: key 0123456789abcdef, vector 1234567890abcdef.
    const DesCbc des(BlockOf(0x0123456789abcdef), BlockOf(0x1234567890abcdef));
    const std::string cipher = des.Encrypt("Now is the time for all ");
    // Three whole blocks gain a fourth of padding.
    ASSERT_EQ(cipher.size(), 32u);
    // Only the three published blocks are compared; in CBC a later block cannot change an earlier
    // one, so the padding leaves them as they are.
    EXPECT_EQ(Hex(cipher.substr(0, 24)), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
    EXPECT_EQ(des.Decrypt(cipher), "Now is the time for all ");
}

TEST(DesCbcTest, PadsEveryLengthAndStripsThePadding) {
    const DesCbc des(BlockOf(0xaac1c8bca7515051), BlockOf(0x0c555fcc3828fcaa));
    std::string plain;
    // The letter is added after the body has run, so plain is exactly n long inside it.
    for (int n = 0; n <= 17; ++n, plain.push_back(static_cast<char>('a' + n))) {
        const std::string cipher = des.Encrypt(plain);
        // Padding is always added, even to whole blocks: lengths 0 and 7 give 8 bytes, 8 gives 16
        // and 17 gives 24.
        EXPECT_EQ(cipher.size(), (plain.size() / 8 + 1) * 8) << n;
        EXPECT_EQ(des.Decrypt(cipher), plain) << n;
    }
}

TEST(DesCbcTest, RefusesCipherTextThatDoesNotCheckOut) {
    const DesCbc des(BlockOf(0xaac1c8bca7515051), BlockOf(0x0c555fcc3828fcaa));
    const DesCbc otherKey(BlockOf(0x133457799bbcdff1), BlockOf(0x0c555fcc3828fcaa));
    const std::string cipher = des.Encrypt("{\"level\":3}");
    EXPECT_THROW(des.Decrypt(""), SaveFormatError);
    EXPECT_THROW(des.Decrypt(cipher.substr(0, 7)), SaveFormatError);
    // CBC carries no checksum, so a wrong key shows through padding that does not fit. The inputs
    // are fixed, so the outcome is the same on every run.
    EXPECT_THROW(otherKey.Decrypt(cipher), SaveFormatError);
}

TEST(DesCbcTest, RefusesWeakAndSemiWeakKeysWhateverTheParity) {
    const uint64_t weak[] = {
        0x0101010101010101, 0xFEFEFEFEFEFEFEFE, 0xE0E0E0E0F1F1F1F1, 0x1F1F1F1F0E0E0E0E,
        0x01FE01FE01FE01FE, 0xFE01FE01FE01FE01, 0x1FE01FE00EF10EF1, 0xE01FE01FF10EF10E,
        0x01E001E001F101F1, 0xE001E001F101F101, 0x1FFE1FFE0EFE0EFE, 0xFE1FFE1FFE0EFE0E,
        0x011F011F010E010E, 0x1F011F010E010E01, 0xE0FEE0FEF1FEF1FE, 0xFEE0FEE0FEF1FEF1,
    };
    for (uint64_t k : weak) {
        EXPECT_TRUE(DesCbc::IsWeakKey(BlockOf(k))) << std::hex << k;
        // The low bit of each key byte is parity, which DES does not use. Flipping all eight
        // leaves the effective key as it was, so the answer must not change.
        EXPECT_TRUE(DesCbc::IsWeakKey(BlockOf(k ^ 0x0101010101010101))) << "parity flipped " << std::hex << k;
        EXPECT_THROW(DesCbc(BlockOf(k), {}), std::invalid_argument);
        // One key bit away is an ordinary key.
        EXPECT_FALSE(DesCbc::IsWeakKey(BlockOf(k ^ 0x0200000000000000))) << std::hex << k;
    }
    EXPECT_TRUE(DesCbc::IsWeakKey(DesCbc::Block{}));  // the all-zero default
}

TEST(SaveCipherTest, RoundTripsTextAndRefusesEachBrokenLayer) {
    const SaveCipher cipher(BlockOf(0xaac1c8bca7515051), BlockOf(0x0c555fcc3828fcaa));
    const std::string text = "{\"name\":\"\xe6\x89\x8b\xe5\xa5\x97\"}";
    const std::string file = cipher.Encrypt(text);
    EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(cipher.Decrypt(file), text);
    EXPECT_EQ(cipher.Encrypt(text), file);  // fixed key and vector: same bytes every time

    // With the same key and vector as the cipher under test, this text gets through Base64 and DES
    // and fails only at the last layer, where three bytes cannot form whole UTF-16 units.
    const DesCbc des(BlockOf(0xaac1c8bca7515051), BlockOf(0x0c555fcc3828fcaa));
    const std::string oddUtf16 = Base64::Encode(des.Encrypt("abc"));
    for (const std::string& broken : {std::string("%%%%"), std::string(""), oddUtf16}) {
        EXPECT_THROW(cipher.Decrypt(broken), SaveFormatError) << broken;
    }
}

}  // namespace
}  // namespace lf::test
