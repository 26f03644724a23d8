#include "app/play/ScratchDirectory.h"

#include <stdlib.h>

#include <string>
#include <vector>

namespace lf {

ScratchDirectory::ScratchDirectory() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / "lashfall-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the directory with a name no one else holds, owner-only.
    if (mkdtemp(name.data())) path_ = name.data();
}

ScratchDirectory::~ScratchDirectory() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace lf
