/*
 * Chains the three layers in one order to encrypt and in the reverse order to decrypt, each layer
 * consuming the previous one's whole output.
 */
#include "game/persistence/SaveCipher.h"

#include "game/persistence/Base64.h"
#include "game/persistence/Utf16Le.h"

namespace lf {

std::string SaveCipher::Encrypt(std::string_view utf8) const {
    return Base64::Encode(des_.Encrypt(Utf16Le::FromUtf8(utf8)));
}

std::string SaveCipher::Decrypt(std::string_view base64) const {
    return Utf16Le::ToUtf8(des_.Decrypt(Base64::Decode(base64)));
}

}  // namespace lf
