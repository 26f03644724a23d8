/*
 * Reads a material's colours, numbers and texture, then derives the drawing flags from its shader
 * name and its alpha.
 */
#include "engine/render/gl/MaterialParams.h"

#include <algorithm>
#include <string_view>

#include "engine/render/Material.h"

namespace lf {

namespace {
bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
}  // namespace

MaterialParams MaterialParams::From(const Material& m) {
    MaterialParams p;
    // Without a main colour the tint is white, which leaves the texture unchanged.
    p.color = m.HasColor(Material::kColor) ? m.color() : Vec4(1);
    p.shockColor = m.GetColor(kShockColor);
    p.grayscale = std::clamp(m.GetFloat(kGrayscale), 0.0f, 1.0f);
    p.emission = Vec3(m.GetColor(kEmission));
    p.mainTexture = m.mainTexture().shared();
    const std::string_view shader = m.shader;
    const bool isParticles = StartsWith(shader, "Particles/");
    p.isAdditive = isParticles && Has(shader, "Additive");
    p.isUnlit = isParticles || StartsWith(shader, "Unlit/");
    // Alpha just under 1 still counts as opaque: 0.9995 stays in the opaque pass, 0.99 does not.
    p.isTransparent = isParticles || Has(shader, "Transparent") || p.color.a < 0.999f;
    return p;
}

}  // namespace lf
