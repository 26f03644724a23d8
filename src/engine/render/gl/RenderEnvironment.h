#pragma once
#include "engine/core/MathUtil.h"

namespace lf {

enum class TypeFog { None = 0, Linear = 1, ExponentialSquared = 2 };

// The scene-wide look the render model leaves to the renderer: the light
// that comes from everywhere (sky above, ground below), the haze that
// swallows distant things, how far shadows reach, and how much detail a
// frame spends where it shows (docs/rendering.md, "Frame budget").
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

    // Off: every mesh is drawn whole in both passes.
    bool isLevelsOfDetail = true;
    // Above 1 keeps each finer level a little past where its outline needs
    // it, so a switch never shows.
    float levelOfDetailBias = 1.25f;
    // Casters take the level their size in the shadow map asks for, times
    // this; the map is coarse, and so may they be.
    float shadowLevelOfDetailBias = 1;
    // Casters covering less of the screen height than this are left out of
    // the shadow map; 0 keeps every one.
    float shadowCasterMinSize = 0.02f;
    // Flat level items (the ground) cast when set; they never need to.
    bool isFloorsCasting = false;
};

}  // namespace lf
