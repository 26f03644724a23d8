#pragma once
#include "engine/core/MathUtil.h"

namespace lf {

enum class TypeFog { None = 0, Linear = 1, ExponentialSquared = 2 };

// The scene-wide look the render model leaves to the renderer: the light
// that comes from everywhere (sky above, ground below), the haze that
// swallows distant things, and how far shadows reach.
struct RenderEnvironment {
    Vec3 ambientSky{0.52f, 0.56f, 0.66f};
    Vec3 ambientGround{0.30f, 0.27f, 0.24f};
    TypeFog fog = TypeFog::Linear;
    float fogStart = 35;
    float fogEnd = 140;
    float fogDensity = 0.012f;
    bool isFogCameraColour = true;  // the fog takes each camera's background colour
    Vec3 fogColour{0.6f, 0.7f, 0.8f};
    float shadowDistance = 35;  // world units in front of the camera
    float shadowStrength = 0.7f;
    int shadowMapSize = 1024;
};

}  // namespace lf
