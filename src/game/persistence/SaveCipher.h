#pragma once
#include <string>
#include <string_view>

#include "game/persistence/DesCbc.h"

namespace lf {

// The save file's envelope: text as UTF-16LE, enciphered with DES-CBC and
// PKCS#7 padding, written as Base64. A fixed key and vector make the same
// text always give the same file.
class SaveCipher {
public:
    // Throws std::invalid_argument for a weak or semi-weak key.
    SaveCipher(const DesCbc::Block& key, const DesCbc::Block& iv) : des_(key, iv) {}

    std::string Encrypt(std::string_view utf8) const;
    // Throws SaveFormatError when any layer does not decode.
    std::string Decrypt(std::string_view base64) const;

private:
    DesCbc des_;
};

}  // namespace lf
