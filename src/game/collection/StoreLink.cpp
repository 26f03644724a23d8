/*
 * Builds a store page address from two checked parts. Url runs both checks before joining
 * anything, so a bad base or identifier gives no address instead of a partial one.
 */
#include "game/collection/StoreLink.h"

#include <cctype>

namespace lf {

namespace {

constexpr std::string_view kHttps = "https://";
constexpr size_t kLongestHost = 253;

// The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool IsUnreserved(char c) { return IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

}  // namespace

bool StoreLink::IsApplicationId(std::string_view identifier) {
    if (identifier.empty() || identifier.size() > kLongestIdentifier) return false;
    for (char c : identifier) {
        if (!IsAlnum(c) && c != '.' && c != '_') return false;
    }
    return true;
}

bool StoreLink::IsStoreBase(std::string_view base) {
    // A base shorter than the prefix just compares unequal here, so the substr below never starts
    // past the end.
    if (base.substr(0, kHttps.size()) != kHttps) return false;
    const std::string_view host = base.substr(kHttps.size());
    if (host.empty() || host.size() > kLongestHost) return false;
    if (host.front() == '.' || host.front() == '-' || host.back() == '.' || host.back() == '-') return false;
    for (char c : host) {
        if (!IsAlnum(c) && c != '.' && c != '-') return false;
    }
    return true;
}

std::string StoreLink::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (IsUnreserved(c)) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        // High half first, then low: '/' is 0x2F, giving 2 and 15, so "%2F".
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

std::optional<std::string> StoreLink::Url(std::string_view storeBase, std::string_view identifier) {
    if (!IsStoreBase(storeBase) || !IsApplicationId(identifier)) return std::nullopt;
    // An identifier that passed the check comes through Escape unchanged.
    return std::string(storeBase) + std::string(kDetailsPath) + Escape(identifier);
}

}  // namespace lf
