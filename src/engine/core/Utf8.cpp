/*
 * Turns UTF-8 bytes into code points and back. Decode loops over DecodeNext, which classifies the
 * lead byte, gathers the continuation bytes and then rejects values that have no business in that
 * length. A failure costs one byte, so decoding picks up again at the next possible lead byte.
 */
#include "engine/core/Utf8.h"

namespace lf {

namespace {

// 0xC0 and 0xC1 give 0 because they could only start overlong forms of values below 0x80; leads
// above 0xF4 would pass U+10FFFF.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Overlong forms, surrogates and values past U+10FFFF are not characters.
bool IsValid(char32_t cp, int length) {
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    if (cp > 0x10FFFF) return false;
    if (length == 3 && cp < 0x800) return false;
    if (length == 4 && cp < 0x10000) return false;
    return true;
}

}  // namespace

// Needs i < text.size(), since the lead byte is read before any check. On false, cp may hold a
// partial value.
bool Utf8::DecodeNext(std::string_view text, size_t& i, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = SequenceLength(lead);
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return false;
    }
    // The mask keeps the lead's payload bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC. For one
    // byte it would cut ASCII short (0x41 to 0x01), hence the next line.
    cp = lead & (0xFF >> (length + 1));
    if (length == 1) cp = lead;
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        if (!IsContinuation(c)) {
            ++i;
            return false;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (!IsValid(cp, length)) {
        ++i;
        return false;
    }
    i += static_cast<size_t>(length);
    return true;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        out.push_back(DecodeNext(text, i, cp) ? cp : kReplacement);
    }
    return out;
}

std::string Utf8::Encode(char32_t cp) {
    std::string out;
    Append(out, cp);
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace lf
