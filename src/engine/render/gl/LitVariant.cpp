/*
 * Turns a variant's bits into the text put before the shader source and into a readable label,
 * both by walking one table of parts.
 */
#include "engine/render/gl/LitVariant.h"

#include "engine/render/gl/ShaderSources.h"

namespace lf {

namespace {

struct Part {
    int bit;
    const char* define;
    const char* name;
};

// The order here is the order of words in both results: bits 5 (1 + 4) give "lit skinned
// shadowed". A new bit needs a row here or it changes neither.
constexpr Part kParts[] = {
    {LitVariant::kSkinned, "SKINNED", "skinned"},
    {LitVariant::kTextured, "TEXTURED", "textured"},
    {LitVariant::kShadowed, "SHADOWED", "shadowed"},
    {LitVariant::kPointLights, "POINT_LIGHTS", "point lights"},
    {LitVariant::kFogLinear, "FOG_LINEAR", "linear fog"},
    {LitVariant::kFogExponentialSquared, "FOG_EXP2", "squared fog"},
};

}  // namespace

std::string LitVariant::Defines(int bits) {
    std::string defines = "#define MAX_POINT_LIGHTS " + std::to_string(ShaderSources::kMaxPointLights) + "\n";
    defines += "#define MAX_BONES " + std::to_string(ShaderSources::kMaxBones) + "\n";
    for (const Part& p : kParts) {
        if (bits & p.bit) defines += std::string("#define ") + p.define + "\n";
    }
    return defines;
}

std::string LitVariant::Name(int bits) {
    std::string name = "lit";
    for (const Part& p : kParts) {
        if (bits & p.bit) name += std::string(" ") + p.name;
    }
    return name;
}

}  // namespace lf
