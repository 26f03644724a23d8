#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace lf {

// Reads clips from content. Component tracks are checked against the
// registered component types, so register every subsystem's types first.
//
// {"length": 0.25, "loop": false,
//  "tracks": [{"path": "Window", "property": "localPosition",
//              "keys": [[0, 0, -300, 0], [0.25, 0, 0, 0]], "interpolation": "smooth"},
//             {"property": "CanvasGroup.alpha", "curves": [{"keys": [[0, 0, 0, 4], [0.25, 1, 4, 0]]}]}],
//  "events": [{"time": 0.25, "function": "OnShown", "arg": 1}]}
class AnimationClipLoader {
public:
    using Json = nlohmann::ordered_json;
    static std::shared_ptr<AnimationClip> Load(const std::filesystem::path& file, const std::string& path);
    static std::shared_ptr<AnimationClip> FromJson(const Json& root, const std::string& file);
};

}  // namespace lf
