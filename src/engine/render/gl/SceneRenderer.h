#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/LitUniforms.h"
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
// layer the camera leaves out) cost nothing but a box test. Each item is
// drawn at the level of detail its size on screen asks for, and casts at the
// level its size in the shadow map asks for (LevelOfDetail,
// ShadowCasterRule).
class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int drawnItems = 0;
        int culledItems = 0;
        int shadowCasters = 0;
        int particles = 0;
        int triangles = 0;  // meshes in both passes, particles and trails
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
        const std::shared_ptr<Mesh>* source = nullptr;  // the mesh whose levels both passes pick from
        GlMesh* mesh = nullptr;                          // the level the camera's view asks for
        MaterialParams params;
        Mat4 model{1};
        float distance = 0;
        float screenSize = 0;  // share of the screen height (LevelOfDetail::ScreenSize)
        std::vector<Mat4> bones;  // empty: not skinned on the GPU
        Bounds bounds;
        bool isVisible = true;  // inside the camera's view (else only a shadow caster)
        bool isCastShadows = true;
        bool isReceiveShadows = true;
        bool isFloor = false;  // drawn after the other opaque items
    };
    struct Lights {
        const Light* sun = nullptr;
        std::vector<const Light*> points;
    };
    struct LitProgram {
        ShaderProgram program;
        LitUniforms uniforms;
        uint64_t frame = 0;  // the frame whose uniforms it holds
    };
    // What every lit draw of the camera being drawn shares.
    struct Frame {
        const Camera* camera = nullptr;
        Lights lights;
        const RenderEnvironment* environment = nullptr;
        bool hasShadows = false;
        int bits = 0;  // the variant bits the frame decides: point lights, fog
    };
    struct Baked {
        Ref<SkinnedMeshRenderer> owner;
        std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    };

    struct View {
        const Frustum& frustum;
        Vec3 eye;
        Mat4 projection;
        const RenderEnvironment& environment;
    };

    void Collect(const RenderWorld& world, const Camera& camera, const RenderEnvironment& env, Stats& stats);
    void AddMeshItem(const Renderer& renderer, const std::shared_ptr<Mesh>& source, const Bounds& bounds,
                     std::vector<Mat4> bones, const View& view, Stats& stats);
    void AddSkinned(const SkinnedMeshRenderer& renderer, const View& view, Stats& stats);
    // The GPU copy of the level of `source` for `screenSize` (the whole mesh
    // when levels are off, or when the level cannot be drawn with `boneCount` bones).
    GlMesh* MeshAt(const std::shared_ptr<Mesh>& source, float screenSize, size_t boneCount, bool isLevels);
    const std::shared_ptr<Mesh>& BakedMeshFor(const SkinnedMeshRenderer& renderer);
    static Lights FindLights(const RenderWorld& world);
    bool DrawShadows(const Light& sun, const Camera& camera, const RenderEnvironment& env, GLuint framebuffer,
                     Stats& stats);
    static Mat4 ShadowedViewProjection(const Camera& camera, float distance);
    // The program for `bits`, built on first use, in use and holding this frame's uniforms.
    LitProgram& UseLit(int bits);
    void SetFrameUniforms(LitProgram& p);
    // `isShadowed` false draws with the program that samples no shadow map.
    void DrawItem(const Item& item, Stats& stats, bool isShadowed = true);
    // A floor samples the shadow map only within the screen region its
    // casters' shadows can reach (ShadowFootprint), inside `viewport`.
    void DrawFloor(const Item& item, const Vec4& viewport, Stats& stats);
    void DrawTransparent(const RenderWorld& world, const Camera& camera, Stats& stats);
    void UploadBones(const std::vector<Mat4>& bones);
    // The variant bits an item decides (LitVariant): skinned, textured, shadowed.
    static int VariantOf(const Item& item);

    const GlContextInfo& context_;
    TextureCache& textures_;
    std::array<std::unique_ptr<LitProgram>, 64> lit_;
    Frame frame_;
    uint64_t frameCount_ = 0;
    ShaderProgram depth_[2];  // plain, skinned
    GLint depthModel_[2] = {-1, -1};
    GLint depthViewProjection_[2] = {-1, -1};
    GLuint bonesBuffer_ = 0;
    ShadowMap shadowMap_;
    Mat4 lightViewProjection_{1};
    std::vector<Bounds> casterBounds_;  // what this frame's shadow map holds
    MeshCache meshes_;
    ParticleRenderer particles_;
    std::map<const SkinnedMeshRenderer*, Baked> baked_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    Mat4 viewProjection_{1};
};

}  // namespace lf
