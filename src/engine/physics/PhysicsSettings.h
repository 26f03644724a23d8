#pragma once
#include <filesystem>
#include <string>

#include "engine/core/MathUtil.h"

namespace lf {

// World-wide physics values from content (physics/settings.json): gravity,
// sleeping, surface and solver values, the game's named layers and which
// layers never collide. New worlds read the current values.
class PhysicsSettings {
public:
    static constexpr const char* kContentPath = "physics/settings.json";

    Vec3 gravity{0, -9.81f, 0};
    float sleepLinearThreshold = 0.15f;  // metres per second
    float sleepAngularThreshold = 0.2f;  // radians per second
    float friction = 0.6f;
    float restitution = 0;
    int solverIterations = 10;

    static PhysicsSettings& Current();
    // Reads a settings file, defines its layers and sets the collision
    // matrix. Throws ContentError naming the file and the field; on an error
    // nothing changes.
    static void Load(const std::filesystem::path& file, const std::string& shownName);
    static void LoadFromContent();
    // Default values and a matrix where every layer collides; layer names stay.
    static void ResetToDefaults();
};

}  // namespace lf
