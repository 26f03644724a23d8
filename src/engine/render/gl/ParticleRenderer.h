#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/VertexStream.h"

namespace lf {

class Camera;
class GlContextInfo;
class GlTexture;
class ParticleSystem;
class ParticleSystemRenderer;
class TextureCache;

// Particles as camera-facing (or velocity-stretched) quads and their trails
// as ribbons, built on the CPU each frame into one stream buffer. Additive
// materials add light and need no order; alpha ones are sorted far to near.
class ParticleRenderer {
public:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        uint8_t colour[4];
    };

    ParticleRenderer(const GlContextInfo& context, TextureCache& textures);
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Draws one system; returns the number of draw calls spent.
    int Draw(const ParticleSystemRenderer& renderer, const Camera& camera, const Mat4& viewProjection);
    int particlesDrawn() const { return particlesDrawn_; }
    int trianglesDrawn() const { return trianglesDrawn_; }
    void ResetCounters() {
        particlesDrawn_ = 0;
        trianglesDrawn_ = 0;
    }

    // Quads (two triangles each) for the system's particles; public for tests.
    static void BuildQuads(const ParticleSystem& system, const ParticleSystemRenderer& renderer, const Vec3& cameraPosition,
                           const Vec3& cameraRight, const Vec3& cameraUp, const Vec4& tint, bool isSorted,
                           std::vector<Vertex>& out);
    static void BuildTrails(const ParticleSystem& system, const Vec3& cameraPosition, const Vec4& tint,
                            std::vector<Vertex>& out);

private:
    void Submit(const std::vector<Vertex>& vertices, const GlTexture& texture, bool isAdditive);

    TextureCache& textures_;
    ShaderProgram program_;
    VertexStream stream_;
    std::vector<Vertex> vertices_;
    int particlesDrawn_ = 0;
    int trianglesDrawn_ = 0;
    GLint viewProjection_ = -1;
    GLint texture_ = -1;
    GLint additive_ = -1;
};

}  // namespace lf
