#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lf {

// Turns the name of a local document into the file it names: a content path
// ("config/remote_values.json", under the content folder), an absolute path,
// or a file:// URL ("file:///srv/values.json", "file://localhost/..." with
// %XX escapes). Anything else, a URL of another scheme or of another host
// above all, is refused: the service reads local files and nothing else.
class LocalFileUrl {
public:
    struct Result {
        std::optional<std::filesystem::path> file;
        std::string error;  // why it was refused, when `file` is empty
    };
    static Result Resolve(std::string_view name, const std::filesystem::path& contentRoot);
};

}  // namespace lf
