/*
 * Encrypts and decrypts byte strings with nettle's DES in CBC mode, padding on the way in and
 * checking and stripping the padding on the way out. The constructor refuses weak keys, so a key
 * schedule is built only from a key that passed that check. Key and vector stay unchanged for the
 * object's life, and each call works on its own copies, which makes calls independent of one
 * another.
 */
#include "game/persistence/DesCbc.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <stdexcept>

#include "game/persistence/SaveFormatError.h"

namespace lf {

namespace {

constexpr size_t kBlockSize = DES_BLOCK_SIZE;

constexpr std::array<uint64_t, 16> kWeakKeys = {
    0x0101010101010101, 0xFEFEFEFEFEFEFEFE, 0xE0E0E0E0F1F1F1F1, 0x1F1F1F1F0E0E0E0E,
    0x01FE01FE01FE01FE, 0xFE01FE01FE01FE01, 0x1FE01FE00EF10EF1, 0xE01FE01FF10EF10E,
    0x01E001E001F101F1, 0xE001E001F101F101, 0x1FFE1FFE0EFE0EFE, 0xFE1FFE1FFE0EFE0E,
    0x011F011F010E010E, 0x1F011F010E010E01, 0xE0FEE0FEF1FEF1FE, 0xFEE0FEE0FEF1FEF1,
};

// Packs the key into one integer, first byte highest, with the lowest bit of each byte cleared.
// The table entries get the same mask before comparison, so keys that differ only in parity bits
// count as the same key.
uint64_t WithoutParity(const DesCbc::Block& key) {
    uint64_t v = 0;
    for (uint8_t b : key) v = (v << 8) | (b & 0xFE);
    return v;
}

des_ctx Schedule(const DesCbc::Block& key) {
    des_ctx ctx;
    des_set_key(&ctx, key.data());
    return ctx;
}

}  // namespace

bool DesCbc::IsWeakKey(const Block& key) {
    const uint64_t k = WithoutParity(key);
    return std::any_of(kWeakKeys.begin(), kWeakKeys.end(),
                       [k](uint64_t weak) { return (weak & 0xFEFEFEFEFEFEFEFE) == k; });
}

DesCbc::DesCbc(const Block& key, const Block& iv) : key_(key), iv_(iv) {
    if (IsWeakKey(key)) throw std::invalid_argument("a DES weak or semi-weak key");
}

std::string DesCbc::Encrypt(std::string_view plain) const {
    // Ranges from 1 to 8, never 0: 13 bytes gain 3 and become 16, while 16 bytes gain a whole
    // block and become 24. Decrypt relies on there being at least one padding byte.
    const size_t pad = kBlockSize - plain.size() % kBlockSize;
    std::string buffer(plain);
    buffer.append(pad, static_cast<char>(pad));
    const des_ctx ctx = Schedule(key_);
    // The CBC call overwrites its vector with the last cipher block, so it gets a copy; otherwise
    // a second call would start from a different vector.
    Block iv = iv_;
    auto* bytes = reinterpret_cast<uint8_t*>(buffer.data());
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), kBlockSize, iv.data(), buffer.size(),
                bytes, bytes);
    return buffer;
}

std::string DesCbc::Decrypt(std::string_view cipher) const {
    if (cipher.empty() || cipher.size() % kBlockSize != 0) {
        throw SaveFormatError("cipher text of " + std::to_string(cipher.size()) + " bytes is not whole DES blocks");
    }
    std::string buffer(cipher);
    const des_ctx ctx = Schedule(key_);
    Block iv = iv_;
    auto* bytes = reinterpret_cast<uint8_t*>(buffer.data());
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), kBlockSize, iv.data(), buffer.size(),
                bytes, bytes);
    // The last byte gives the padding length, and the empty check above guarantees that there is
    // one. The bound keeps the loop's start index from going below zero.
    const auto pad = static_cast<unsigned char>(buffer.back());
    if (pad == 0 || pad > kBlockSize) throw SaveFormatError("bad padding (wrong key or damaged file)");
    for (size_t i = buffer.size() - pad; i < buffer.size(); ++i) {
        if (static_cast<unsigned char>(buffer[i]) != pad) throw SaveFormatError("bad padding (wrong key or damaged file)");
    }
    buffer.resize(buffer.size() - pad);
    return buffer;
}

}  // namespace lf
