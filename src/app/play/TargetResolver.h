#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/play/ScenarioTarget.h"

namespace lf {

class Scene;

// Turns a scenario target into a screen point in the running scene. Scene
// places are seen through the view camera; a place behind it, or off the
// screen for a press, has no point yet (the step waits for one). Drag
// points are kept on the screen, as a finger is. A finger already down that
// follows its target (Follow) leads a moving bolt by one frame only, and,
// like a press, needs it on the screen.
class TargetResolver {
public:
    enum class TypeUse { Press, Drag, Follow };

    static std::optional<Vec2> Resolve(const ScenarioTarget& target, Scene& scene, TypeUse use);
    // A world point on the screen, or none when the camera cannot see it.
    static std::optional<Vec2> WorldToScreen(const Vec3& world, TypeUse use);
    // The centre of a UI object's rectangle, when it is active.
    // The centre of the UI object at `path`, or of the first active one of
    // alternatives written "/a|/b".
    static std::optional<Vec2> UiCentre(Scene& scene, const std::string& path);
    static std::vector<std::string> Alternatives(const std::string& path);
};

}  // namespace lf
