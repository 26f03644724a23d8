#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "tools/icons/IconList.h"

namespace lf::tools {

// Turns a game template into a model standing for its picture: the
// components that play (weapon logic, sounds, animation events) are left
// out, so nothing reaches for a player or a level, and the pose is set in
// the tree before it is built.
class IconStaging {
public:
    using Json = nlohmann::ordered_json;

    // ContentError naming `file` when the pose's bone chain is not in the tree.
    static Json Stage(const Json& root, const IconPose& pose, const std::string& file);
    // True for the components a picture keeps.
    static bool IsKept(const std::string& type, const IconPose& pose);
};

}  // namespace lf::tools
