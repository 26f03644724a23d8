/*
 * Wraps nettle's raw Base64 routines over byte strings, sizing each output buffer before the call
 * because the library writes into it without growing it.
 */
#include "game/persistence/Base64.h"

#include <nettle/base64.h>

#include "game/persistence/SaveFormatError.h"

namespace lf {

std::string Base64::Encode(std::string_view bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    return out;
}

std::string Base64::Decode(std::string_view text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // An upper bound: "TWE=" reserves 3 bytes but decodes to 2, so the string is cut to the
    // reported length at the end.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(out.data()), text.size(), text.data())) {
        throw SaveFormatError("not Base64 text");
    }
    if (!base64_decode_final(&ctx)) throw SaveFormatError("Base64 text ends mid-group");
    out.resize(length);
    return out;
}

}  // namespace lf
