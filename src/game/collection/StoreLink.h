#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lf {

// The address of the game's page in the application store: the store's
// details page with the application's identifier as its "id".
class StoreLink {
public:
    static constexpr std::string_view kDetailsPath = "/store/apps/details?id=";
    static constexpr size_t kLongestIdentifier = 255;

    // Letters, digits, dots and underscores, at most kLongestIdentifier of
    // them: what a package name is made of. Anything else could change the
    // address the identifier is put into.
    static bool IsApplicationId(std::string_view identifier);
    // https:// and a host name, nothing after it.
    static bool IsStoreBase(std::string_view base);
    // Percent-escapes every byte outside the unreserved set of URLs.
    static std::string Escape(std::string_view text);
    // None for an identifier or base that fails the checks above.
    static std::optional<std::string> Url(std::string_view storeBase, std::string_view identifier);
};

}  // namespace lf
