#pragma once
#include <memory>

#include "engine/core/MathUtil.h"

namespace lf {

class Material;
class Texture;

// What the lit shader family reads from a material. The shader name picks
// the variant: "Particles/Additive" adds light, other "Particles/..." and
// "...Transparent..." blend by alpha, "Unlit/..." ignores the lights,
// everything else ("Standard") is lit and opaque. A lit material whose main
// colour is not fully opaque is drawn in the transparent pass, so fading a
// body out works without another material.
class MaterialParams {
public:
    static constexpr const char* kShockColor = "_ShockColor";
    static constexpr const char* kGrayscale = "_Graycale";
    static constexpr const char* kEmission = "_EmissionColor";

    Vec4 color{1};
    Vec4 shockColor{0};
    float grayscale = 0;
    Vec3 emission{0};
    bool isUnlit = false;
    bool isTransparent = false;
    bool isAdditive = false;
    std::shared_ptr<Texture> mainTexture;

    static MaterialParams From(const Material& material);
};

}  // namespace lf
