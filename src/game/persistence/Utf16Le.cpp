/*
 * Converts text between UTF-8 and little-endian UTF-16 bytes held in a std::string. FromUtf8
 * decodes one code point at a time and writes it as one or two units through PutUnit; ToUtf8 reads
 * the units back and joins surrogate pairs before appending. No state is kept between calls, and a
 * failure throws, so no partial result reaches the caller.
 */
#include "game/persistence/Utf16Le.h"

#include "engine/core/Utf8.h"
#include "game/persistence/SaveFormatError.h"

namespace lf {

namespace {

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

[[noreturn]] void BadUtf8(size_t at) {
    throw SaveFormatError("malformed UTF-8 at byte " + std::to_string(at));
}

}  // namespace

char32_t Utf16Le::DecodeUtf8(std::string_view utf8, size_t& i) {
    // Kept so that the error names the first byte of the bad sequence, wherever the decoder leaves
    // i.
    const size_t start = i;
    char32_t cp = 0;
    if (!Utf8::DecodeNext(utf8, i, cp)) BadUtf8(start);
    return cp;
}

char* Utf16Le::PutUnit(char* out, char16_t unit) {
    out[0] = static_cast<char>(unit & 0xFF);
    out[1] = static_cast<char>(unit >> 8);
    return out + 2;
}

std::string Utf16Le::FromUtf8(std::string_view utf8) {
    // No UTF-8 sequence takes more than twice its length in UTF-16.
    std::string out(utf8.size() * 2, '\0');
    char* end = out.data();
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, i);
        if (cp < 0x10000) {
            end = PutUnit(end, static_cast<char16_t>(cp));
            continue;
        }
        const char32_t v = cp - 0x10000;
        // U+1F600 gives v = 0xF600: its top ten bits, 0x3D, make 0xD83D and its low ten, 0x200,
        // make 0xDE00.
        end = PutUnit(end, static_cast<char16_t>(0xD800 + (v >> 10)));
        end = PutUnit(end, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
}

void Utf16Le::AppendUtf8(std::string& out, char32_t cp) { Utf8::Append(out, cp); }

std::string Utf16Le::ToUtf8(std::string_view bytes) {
    if (bytes.size() % 2 != 0) throw SaveFormatError("UTF-16 text has an odd number of bytes");
    std::string out;
    out.reserve(bytes.size() / 2);
    const size_t units = bytes.size() / 2;
    auto unitAt = [&](size_t k) {
        // Without the unsigned casts a low byte of 0x80 or above could sign-extend and overwrite
        // the high byte.
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                     (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    };
    for (size_t k = 0; k < units; ++k) {
        const char16_t u = unitAt(k);
        if (!IsHighSurrogate(u) && !IsLowSurrogate(u)) {
            AppendUtf8(out, u);
            continue;
        }
        // The bounds test stands before unitAt(k + 1), which would read past the end on a trailing
        // high surrogate.
        if (IsLowSurrogate(u) || k + 1 >= units || !IsLowSurrogate(unitAt(k + 1))) {
            throw SaveFormatError("unpaired UTF-16 surrogate at unit " + std::to_string(k));
        }
        const char16_t low = unitAt(++k);
        AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
    }
    return out;
}

}  // namespace lf
