#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/MaterialParams.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/ParticleRenderer.h"
#include "engine/render/gl/RenderEnvironment.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/ShadowMap.h"

namespace lf {

class Camera;
class Frustum;
class GlContextInfo;
class Light;
class RenderWorld;
class Renderer;
class SkinnedMeshRenderer;
class TextureCache;

// Draws what one camera sees of a render world: the directional light's
// shadow map, then opaque meshes near to far, then transparent meshes and
// particle systems far to near. Renderers wholly outside the view (or on a
// layer the camera leaves out) cost nothing but a box test.
class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int drawnItems = 0;
        int culledItems = 0;
        int shadowCasters = 0;
        int particles = 0;
    };

    SceneRenderer(const GlContextInfo& context, TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into `framebuffer` (0: the window) after the shadow pass.
    void Render(const RenderWorld& world, const Camera& camera, const RenderEnvironment& environment,
                GLuint framebuffer, Stats& stats);
    // Drops GPU copies of meshes and textures nothing uses any more.
    void Prune();

private:
    struct Item {
        const Renderer* renderer = nullptr;
        GlMesh* mesh = nullptr;
        MaterialParams params;
        Mat4 model{1};
        float distance = 0;
        std::vector<Mat4> bones;  // empty: not skinned on the GPU
        Bounds bounds;
        bool isVisible = true;  // inside the camera's view (else only a shadow caster)
        bool isCastShadows = true;
        bool isReceiveShadows = true;
    };
    struct Lights {
        const Light* sun = nullptr;
        std::vector<const Light*> points;
    };
    struct Baked {
        Ref<SkinnedMeshRenderer> owner;
        std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    };

    void Collect(const RenderWorld& world, const Camera& camera, Stats& stats);
    void AddMeshItem(const Renderer& renderer, GlMesh* mesh, const Bounds& bounds, std::vector<Mat4> bones,
                     const Frustum& view, const Vec3& eye, Stats& stats);
    void AddSkinned(const SkinnedMeshRenderer& renderer, const Frustum& view, const Vec3& eye, Stats& stats);
    std::shared_ptr<Mesh> BakedMeshFor(const SkinnedMeshRenderer& renderer);
    static Lights FindLights(const RenderWorld& world);
    bool DrawShadows(const Light& sun, const Camera& camera, const RenderEnvironment& env, GLuint framebuffer,
                     Stats& stats);
    static Mat4 ShadowedViewProjection(const Camera& camera, float distance);
    void SetFrameUniforms(ShaderProgram& p, const Camera& camera, const Lights& lights, const RenderEnvironment& env,
                          bool hasShadows);
    void DrawItem(const Item& item, bool hasShadows, Stats& stats);
    void DrawTransparent(const RenderWorld& world, const Camera& camera, const Lights& lights,
                         const RenderEnvironment& env, bool hasShadows, Stats& stats);
    void UploadBones(const std::vector<Mat4>& bones);
    // Four lit variants: skinned or not, textured or not.
    ShaderProgram& ProgramFor(const Item& item) {
        return lit_[(item.bones.empty() ? 0 : 1) + (item.params.mainTexture ? 2 : 0)];
    }

    TextureCache& textures_;
    ShaderProgram lit_[4];
    ShaderProgram depth_;
    ShaderProgram depthSkinned_;
    GLuint bonesBuffer_ = 0;
    ShadowMap shadowMap_;
    Mat4 lightViewProjection_{1};
    MeshCache meshes_;
    ParticleRenderer particles_;
    std::map<const SkinnedMeshRenderer*, Baked> baked_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    Mat4 viewProjection_{1};
};

}  // namespace lf
