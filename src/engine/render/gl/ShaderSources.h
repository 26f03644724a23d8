#pragma once
#include <string>
#include <string_view>

namespace lf {

// The renderer's shaders, in the subset GLSL ES 3.00 and GLSL 3.30 share
// (the version line comes from GlContextInfo). One lit family serves every
// mesh; defines (LitVariant) pick the parts a draw needs.
class ShaderSources {
public:
    static constexpr int kMaxBones = 128;
    static constexpr int kMaxPointLights = 4;
    // The defines of a lit program with every lighting part in: `isSkinned`
    // adds the bone palette, `isTextured` the main texture (untextured bodies
    // save a varying). LitVariant::Defines picks parts one by one.
    static std::string LitDefines(bool isSkinned, bool isTextured = true);

    static std::string_view LitVertex();
    static std::string_view LitFragment();
    // The shadow pass needs positions only: a lean vertex stage halves its cost on software rasterisers.
    static std::string_view DepthVertex();
    static std::string_view DepthFragment();
    static std::string_view ParticleVertex();
    static std::string_view ParticleFragment();
    static std::string_view UiVertex();
    static std::string_view UiFragment();
    static std::string_view LineVertex();
    static std::string_view LineFragment();
};

}  // namespace lf
