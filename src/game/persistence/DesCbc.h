#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lf {

// DES in CBC mode with PKCS#7 padding, over byte strings.
class DesCbc {
public:
    using Block = std::array<uint8_t, 8>;

    // The four weak and twelve semi-weak keys, parity bits ignored: the
    // cipher refuses them.
    static bool IsWeakKey(const Block& key);

    // Throws std::invalid_argument for a weak or semi-weak key.
    DesCbc(const Block& key, const Block& iv);

    std::string Encrypt(std::string_view plain) const;
    // Throws SaveFormatError for a length that is not whole blocks or a
    // padding that does not check out (the usual sign of a wrong key).
    std::string Decrypt(std::string_view cipher) const;

private:
    Block key_;
    Block iv_;
};

}  // namespace lf
