#pragma once
#include <string>

namespace lf {

// The parts of the lit shader one draw needs, as bits. Each part is
// compiled in or left out instead of being switched by a uniform: a software
// rasteriser (and many phone GPUs) runs every lane through both sides of a
// branch, so a ground plane paid for four shadow taps, four point lights and
// two kinds of fog per pixel whether they were there or not.
class LitVariant {
public:
    static constexpr int kSkinned = 1;
    static constexpr int kTextured = 2;
    static constexpr int kShadowed = 4;     // samples the shadow map
    static constexpr int kPointLights = 8;  // adds up to four point lights
    static constexpr int kFogLinear = 16;
    static constexpr int kFogExponentialSquared = 32;
    static constexpr int kCount = 64;

    // The program's defines, the light and bone limits included.
    static std::string Defines(int bits);
    // For logs and errors: "lit skinned textured shadowed".
    static std::string Name(int bits);
};

}  // namespace lf
