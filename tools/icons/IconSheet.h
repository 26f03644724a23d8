#pragma once
#include <filesystem>

#include "tools/icons/IconList.h"

namespace lf::tools {

// Every committed icon of the list side by side on a card colour, as the
// shop shows them: for judging the set at a glance.
class IconSheet {
public:
    static void Write(const IconList& list, const std::filesystem::path& contentRoot, const std::filesystem::path& png);
};

}  // namespace lf::tools
