#include "game/persistence/Utf16Le.h"

#include "game/persistence/SaveFormatError.h"

namespace lf {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

[[noreturn]] void BadUtf8(size_t at) {
    throw SaveFormatError("malformed UTF-8 at byte " + std::to_string(at));
}

}  // namespace

char32_t Utf16Le::DecodeUtf8(std::string_view utf8, size_t& i) {
    const size_t start = i;
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        BadUtf8(start);
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= utf8.size() || !IsContinuation(static_cast<unsigned char>(utf8[i]))) BadUtf8(start);
        cp = (cp << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
    }
    if (cp < minimum || cp > kMaxCodePoint || IsSurrogate(cp)) BadUtf8(start);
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
        end = PutUnit(end, static_cast<char16_t>(0xD800 + (v >> 10)));
        end = PutUnit(end, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
}

void Utf16Le::AppendUtf8(std::string& out, char32_t cp) {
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

std::string Utf16Le::ToUtf8(std::string_view bytes) {
    if (bytes.size() % 2 != 0) throw SaveFormatError("UTF-16 text has an odd number of bytes");
    std::string out;
    out.reserve(bytes.size() / 2);
    const size_t units = bytes.size() / 2;
    auto unitAt = [&](size_t k) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                     (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    };
    for (size_t k = 0; k < units; ++k) {
        const char16_t u = unitAt(k);
        if (!IsHighSurrogate(u) && !IsLowSurrogate(u)) {
            AppendUtf8(out, u);
            continue;
        }
        if (IsLowSurrogate(u) || k + 1 >= units || !IsLowSurrogate(unitAt(k + 1))) {
            throw SaveFormatError("unpaired UTF-16 surrogate at unit " + std::to_string(k));
        }
        const char16_t low = unitAt(++k);
        AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
    }
    return out;
}

}  // namespace lf
