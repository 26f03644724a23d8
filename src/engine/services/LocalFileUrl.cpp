#include "engine/services/LocalFileUrl.h"

#include <cctype>

namespace lf {

namespace {

constexpr std::string_view kFileScheme = "file://";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "scheme:" at the start, as a URL has it (letters, digits, + - . after a letter).
bool HasScheme(std::string_view name) {
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(name[0]))) {
        return false;  // one letter before a colon would be a drive, not a scheme
    }
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// The prefix must be given in lower case, since only `text` is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// %XX escapes decoded; an escape of NUL, or a broken one, refuses the URL.
bool Unescape(std::string_view text, std::string& out) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape cut off by the end of the text gets -1 and is refused like a bad digit: "%2"
        // has hi 2 and lo -1.
        const int hi = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
        // "%2F" gives 2 * 16 + 15 = 47, a slash.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

LocalFileUrl::Result FromFileUrl(std::string_view name) {
    std::string_view rest = name.substr(kFileScheme.size());
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return {std::nullopt, "a file:// URL needs an absolute path"};
    const std::string_view host = rest.substr(0, slash);
    // The size check makes the prefix test an exact match, so "localhost2" is another host.
    const bool isLocalHost = host.empty() || (host.size() == 9 && StartsWithNoCase(host, "localhost"));
    if (!isLocalHost) return {std::nullopt, "file:// URLs of another host (\"" + std::string(host) + "\") are not read"};
    std::string path;
    if (!Unescape(rest.substr(slash), path)) return {std::nullopt, "a broken %-escape in the file:// URL"};
    return {std::filesystem::path(path), {}};
}

}  // namespace

LocalFileUrl::Result LocalFileUrl::Resolve(std::string_view name, const std::filesystem::path& contentRoot) {
    if (name.empty()) return {std::nullopt, "no document is named"};
    if (name.find('\0') != std::string_view::npos) return {std::nullopt, "the name holds a NUL character"};
    // Must come before HasScheme, which would take "file" for a scheme and have it refused.
    if (StartsWithNoCase(name, kFileScheme)) return FromFileUrl(name);
    if (HasScheme(name)) {
        const std::string scheme(name.substr(0, name.find(':')));
        return {std::nullopt, "only local files are read (a path or a file:// URL), not \"" + scheme + ":\" URLs"};
    }
    const std::filesystem::path path(name);
    if (path.is_absolute()) return {path, {}};
    return {contentRoot / path, {}};
}

}  // namespace lf
