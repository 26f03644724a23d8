#pragma once
#include <string>
#include <string_view>

namespace lf {

// The renderer's shaders, in the subset GLSL ES 3.00 and GLSL 3.30 share
// (the version line comes from GlContextInfo). One lit family serves every
// mesh; defines switch skinning on.
class ShaderSources {
public:
    static constexpr int kMaxBones = 128;
    static constexpr int kMaxPointLights = 4;
    // The defines every lit program needs; `isSkinned` adds the bone palette.
    static std::string LitDefines(bool isSkinned);

    static std::string_view LitVertex();
    static std::string_view LitFragment();
    static std::string_view DepthFragment();
    static std::string_view ParticleVertex();
    static std::string_view ParticleFragment();
    static std::string_view UiVertex();
    static std::string_view UiFragment();
    static std::string_view LineVertex();
    static std::string_view LineFragment();
};

}  // namespace lf
