#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "tools/icons/IconList.h"

namespace lf::tools {

// What each committed icon was drawn from, as a digest of its entry, the
// list's size and margin, the drawn part of its templates and the materials
// and pictures they name. Kept in ui/icons/sources.json beside the icons, so a check can tell
// a stale icon without drawing anything (pixels differ between drivers).
class IconSources {
public:
    static constexpr const char* kFile = "ui/icons/sources.json";
    // Raised when the drawing itself changes, so every icon is redrawn.
    static constexpr int kRecipeVersion = 2;

    static std::string Digest(const IconEntry& entry, const IconList& list, const std::filesystem::path& contentRoot);
    // File name to digest; empty when the file is absent. ContentError when it is not such a map.
    static std::map<std::string, std::string> Read(const std::filesystem::path& contentRoot);
    static void Write(const std::filesystem::path& contentRoot, const std::map<std::string, std::string>& digests);
};

}  // namespace lf::tools
