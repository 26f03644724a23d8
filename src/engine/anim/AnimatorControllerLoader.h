#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace lf {

// Reads controllers from content; the clips they name load through Assets.
//
// {"parameters": [{"name": "isActive", "type": "bool", "default": false},
//                 {"name": "Kick", "type": "trigger"}],
//  "layers": [{"name": "Base", "weight": 1, "ikPass": false, "defaultState": "Hidden",
//    "states": [{"name": "Hidden", "clip": "ui/panel_hide.json", "speed": 1,
//                "transitions": [{"to": "Shown", "conditions": [{"parameter": "isActive", "mode": "if"}],
//                                 "duration": 0.1}]},
//               {"name": "Walk", "blendTree": {"parameter": "Speed",
//                  "children": [{"clip": "a.json", "threshold": 0}, {"clip": "b.json", "threshold": 1}]}}],
//    "anyState": [{"to": "Hidden", "conditions": [{"parameter": "Kick"}]}]}]}
class AnimatorControllerLoader {
public:
    using Json = nlohmann::ordered_json;
    static std::shared_ptr<AnimatorController> Load(const std::filesystem::path& file, const std::string& path);
    static std::shared_ptr<AnimatorController> FromJson(const Json& root, const std::string& file);
};

}  // namespace lf
