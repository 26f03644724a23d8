#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/icons/IconList.h"

namespace lf::tools {

// Without drawing: every listed icon is committed, is a PNG of the list's
// size with a see-through background, and was drawn from its sources as
// they are now; no picture in the folder is left over from a dropped entry.
class IconCheck {
public:
    // One line per fault, each naming the file; empty when all is well.
    static std::vector<std::string> Run(const IconList& list, const std::filesystem::path& contentRoot);
};

}  // namespace lf::tools
