/*
 * Turns a world's renderers into per-frame items and draws them for one camera in a fixed sequence
 * of passes. Collect fills the opaque and transparent lists and the view-projection matrix, the
 * shadow pass then draws depth from the opaque list, and the lit passes draw the same items with
 * the shadow map bound. Programs are built per set of variant bits, and each takes the frame's
 * shared uniforms on its first use in a frame, so frame_ must be filled before any lit draw. The
 * shadow pass also leaves the caster boxes and light matrix that floor drawing needs to work out
 * where shadows can land.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/LevelOfDetail.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/Frustum.h"
#include "engine/render/gl/GlContextInfo.h"
#include "engine/render/gl/LitVariant.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/ShadowCasterRule.h"
#include "engine/render/gl/ShadowFit.h"
#include "engine/render/gl/ShadowFootprint.h"
#include "engine/render/gl/TextureCache.h"

namespace lf {

namespace {

constexpr float kCasterReach = 60;  // how far behind the shadowed view a caster still counts
constexpr GLuint kBonesBinding = 0;
// Unit 0 holds the main texture, so the shadow map can stay bound here through all lit draws.
constexpr int kShadowUnit = 1;
constexpr float kFilterReachTexels = 2;  // four taps 0.75 texel out, each filtering over one more texel
constexpr float kFloorStripPixels = 32;  // how finely a floor's shadowed part follows the shadows
constexpr size_t kMaxFloorDraws = 24;    // each draw of a floor runs its vertices again

// World units one texel of the orthographic map `lightViewProjection` spans across.
float TexelWorldSize(const Mat4& lightViewProjection, int mapSize) {
    // The length of the matrix's first row is how far clip x moves per world unit, and clip space
    // is 2 wide, hence the half. A 2048 map spanning 40 units has length 0.05, so 0.05 * 2048 *
    // 0.5 = 51.2 texels per unit, or about 0.02 units per texel.
    const Vec3 row0(lightViewProjection[0][0], lightViewProjection[1][0], lightViewProjection[2][0]);
    const float perUnit = glm::length(row0) * static_cast<float>(std::max(mapSize, 1)) * 0.5f;
    return perUnit > 0 ? 1 / perUnit : 0;
}

void BindBones(ShaderProgram& program) {
    // Variants without skinning have no active Bones block and report an invalid index, so there
    // is nothing to bind for them.
    const GLuint block = glGetUniformBlockIndex(program.id(), "Bones");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program.id(), block, kBonesBinding);
}

MaterialParams ParamsOf(const Renderer& renderer) {
    // A renderer without a material is still drawn, with default parameters.
    const auto material = renderer.sharedMaterial();
    return material ? MaterialParams::From(*material) : MaterialParams{};
}

bool IsOnCameraLayer(const Renderer& renderer, const Camera& camera) {
    const int layer = renderer.gameObject().layer();
    // A layer outside 0 to 31 has no bit in the mask and always passes. With a mask of binary 101,
    // layer 1 tests bit 2 and is left out, while layer 2 tests bit 4 and is kept.
    return layer < 0 || layer > 31 || (camera.cullingMask & (1 << layer)) != 0;
}

// The box around every place the bones can take the undeformed mesh.
Bounds SkinnedBounds(const Bounds& bind, const std::vector<Mat4>& skin, const Mat4& model) {
    // Each bone moves the whole undeformed box, and the result encloses all the moved boxes. A
    // vertex blended with non-negative weights that sum to 1 lies between its per-bone positions,
    // so it stays inside. The box is often larger than the pose needs, which costs some culling
    // but loses no geometry.
    if (skin.empty()) return bind.Transformed(model);
    Bounds out = bind.Transformed(model * skin[0]);
    for (size_t i = 1; i < skin.size(); ++i) {
        const Bounds b = bind.Transformed(model * skin[i]);
        out.Encapsulate(b.min());
        out.Encapsulate(b.max());
    }
    return out;
}

}  // namespace

// Needs a current GL context. The order of depth_ matters: index 0 is the plain program and index
// 1 the skinned one, and DrawShadows picks by that index.
SceneRenderer::SceneRenderer(const GlContextInfo& context, TextureCache& textures)
    : context_(context),
      textures_(textures),
      depth_{ShaderProgram::Build(context, "depth", ShaderSources::LitDefines(false), ShaderSources::DepthVertex(),
                                  ShaderSources::DepthFragment()),
             ShaderProgram::Build(context, "depth skinned", ShaderSources::LitDefines(true),
                                  ShaderSources::DepthVertex(), ShaderSources::DepthFragment())},
      particles_(context, textures) {
    BindBones(depth_[1]);
    for (int i = 0; i < 2; ++i) {
        depthModel_[i] = depth_[i].Location("uModel");
        depthViewProjection_[i] = depth_[i].Location("uViewProjection");
    }
    glGenBuffers(1, &bonesBuffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, bonesBuffer_);
    // Storage for the full palette is reserved once, so UploadBones can overwrite the front of it
    // without reallocating.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(sizeof(Mat4) * ShaderSources::kMaxBones), nullptr,
                 GL_STREAM_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

SceneRenderer::~SceneRenderer() { glDeleteBuffers(1, &bonesBuffer_); }

void SceneRenderer::Prune() {
    meshes_.Prune();
    textures_.Prune();
    // Baked meshes are keyed by raw pointer, so an entry is dropped once its owner reference no
    // longer holds a renderer.
    std::erase_if(baked_, [](const auto& kv) { return !kv.second.owner; });
}

// Fog and point lights are left out here because they are the same for every item of a frame;
// DrawItem adds them from frame_.bits.
int SceneRenderer::VariantOf(const Item& item) {
    int bits = item.bones.empty() ? 0 : LitVariant::kSkinned;
    if (item.params.mainTexture) bits |= LitVariant::kTextured;
    if (item.isReceiveShadows) bits |= LitVariant::kShadowed;
    return bits;
}

// The bits index lit_ directly, so they must stay below its 64 slots.
SceneRenderer::LitProgram& SceneRenderer::UseLit(int bits) {
    auto& slot = lit_[static_cast<size_t>(bits)];
    if (!slot) {
        slot = std::make_unique<LitProgram>();
        slot->program = ShaderProgram::Build(context_, LitVariant::Name(bits), LitVariant::Defines(bits),
                                             ShaderSources::LitVertex(), ShaderSources::LitFragment());
        BindBones(slot->program);
        slot->uniforms = LitUniforms::Find(slot->program);
    }
    // The program must be in use before its uniforms are set, since glUniform calls write to the
    // current program. It is selected on every call because the shadow and particle passes use
    // programs of their own.
    slot->program.Use();
    // A new program is stamped 0 and Render raises frameCount_ before drawing, so a fresh program
    // always gets its uniforms. Later draws in the same frame skip the upload.
    if (slot->frame != frameCount_) SetFrameUniforms(*slot);
    return *slot;
}

// The result can be null when no GPU copy is available, and both callers then skip the item. A
// level whose highest bone index is 30 is refused for a palette of 24 matrices, since its vertices
// would read past the uploaded bones, and the whole mesh is used instead.
GlMesh* SceneRenderer::MeshAt(const std::shared_ptr<Mesh>& source, float screenSize, size_t boneCount, bool isLevels) {
    GlMesh* whole = meshes_.For(source);
    if (!isLevels || !source) return whole;
    const std::shared_ptr<Mesh>& level = LevelOfDetail::Pick(source, screenSize);
    if (level == source) return whole;
    GlMesh* gl = meshes_.For(level);
    if (!gl) return whole;
    // A level must be able to follow the same palette as the mesh it stands for.
    const bool isPaletteOk = boneCount == 0 || (gl->isSkinned() && gl->maxBoneIndex() < static_cast<int>(boneCount));
    return isPaletteOk ? gl : whole;
}

void SceneRenderer::AddMeshItem(const Renderer& renderer, const std::shared_ptr<Mesh>& source, const Bounds& bounds,
                                std::vector<Mat4> bones, const View& view, Stats& stats) {
    const RenderEnvironment& env = view.environment;
    Item item;
    // Items point at the renderer and at the shared_ptr passed in, so both must outlive the passes
    // that read the lists.
    item.renderer = &renderer;
    item.source = &source;
    item.params = ParamsOf(renderer);
    item.bounds = bounds;
    item.distance = glm::distance(bounds.center, view.eye);
    item.screenSize = LevelOfDetail::ScreenSize(bounds, view.eye, view.projection);
    // The bias scales only the size used to pick a level; the caster rule below gets the unscaled
    // screen size. This call also reads bones.size(), so it has to come before the bones are moved
    // into the item.
    item.mesh = MeshAt(source, item.screenSize * env.levelOfDetailBias, bones.size(), env.isLevelsOfDetail);
    if (!item.mesh) return;
    item.model = renderer.transform().localToWorldMatrix();
    item.bones = std::move(bones);
    item.isVisible = view.frustum.Intersects(bounds);
    item.isFloor = ShadowCasterRule::IsFloor(bounds);
    // With levels of detail off, the size is passed as infinite so that no caster counts as small.
    const float shadowSize = env.isLevelsOfDetail ? item.screenSize : INFINITY;
    item.isCastShadows =
        ShadowCasterRule::Casts(renderer.isCastShadows, item.params.isTransparent, bounds, shadowSize, env);
    item.isReceiveShadows = renderer.isReceiveShadows;
    if (!item.isVisible) ++stats.culledItems;
    // An item outside the view is kept if it casts, because its shadow may still fall inside the
    // view. It has already been counted as culled, so an item can appear in both the culled and
    // the caster counts.
    if (!item.isVisible && !item.isCastShadows) return;
    (item.params.isTransparent ? transparent_ : opaque_).push_back(std::move(item));
}

const std::shared_ptr<Mesh>& SceneRenderer::BakedMeshFor(const SkinnedMeshRenderer& renderer) {
    // A first request creates an entry with an empty owner, which the next line replaces. Map
    // nodes do not move, so the returned reference stays good while other renderers are baked.
    Baked& baked = baked_[&renderer];
    // A new renderer may be allocated at the address of a destroyed one. The owner check catches
    // this and starts a fresh entry instead of reusing the old mesh.
    if (baked.owner.get() != &renderer) baked = Baked{Ref<SkinnedMeshRenderer>(const_cast<SkinnedMeshRenderer*>(&renderer))};
    renderer.BakeMesh(*baked.mesh);
    // The same Mesh object is refilled each time, so its pointer alone cannot show that the pose
    // has changed.
    baked.mesh->MarkChanged();
    return baked.mesh;
}

// Chooses between bending on the GPU with a bone palette and bending on the CPU into a baked mesh;
// both ways end in AddMeshItem.
void SceneRenderer::AddSkinned(const SkinnedMeshRenderer& renderer, const View& view, Stats& stats) {
    const auto& mesh = renderer.mesh().shared();
    if (!mesh) return;
    GlMesh* gl = meshes_.For(mesh);
    if (!gl) return;
    std::vector<Mat4> skin = renderer.SkinMatrices();
    const Mat4 model = renderer.transform().localToWorldMatrix();
    // The palette must be non-empty, fit the uniform block and cover every bone the vertices name.
    // A highest index of 19 needs at least 20 matrices.
    const bool fitsPalette = gl->isSkinned() && !skin.empty() && skin.size() <= size_t(ShaderSources::kMaxBones) &&
                             gl->maxBoneIndex() < static_cast<int>(skin.size());
    if (fitsPalette) {
        const Bounds bounds = SkinnedBounds(mesh->bounds, skin, model);
        AddMeshItem(renderer, mesh, bounds, std::move(skin), view, stats);
        return;
    }
    // More bones than the palette holds, or vertices naming bones it lacks: bend on the CPU.
    const std::shared_ptr<Mesh>& baked = BakedMeshFor(renderer);
    // The baked mesh is already posed, so it goes in with no bones and is drawn by the unskinned
    // programs, with only the model matrix applied.
    AddMeshItem(renderer, baked, baked->bounds.Transformed(model), {}, view, stats);
}

void SceneRenderer::Collect(const RenderWorld& world, const Camera& camera, const RenderEnvironment& env,
                            Stats& stats) {
    opaque_.clear();
    transparent_.clear();
    const Mat4 projection = camera.projectionMatrix();
    // Kept as a member because the frame uniforms, floor splitting and particle culling all use
    // this same matrix later in the frame.
    viewProjection_ = projection * camera.worldToCameraMatrix();
    const Frustum frustum(viewProjection_);
    const View view{frustum, camera.transform().position(), projection, env};
    for (const Renderer* r : world.renderers()) {
        if (!r->isActiveAndEnabled() || !IsOnCameraLayer(*r, camera)) continue;
        // Particle renderers match neither cast and are passed over here; DrawTransparent gathers
        // them itself.
        if (const auto* mr = dynamic_cast<const MeshRenderer*>(r)) {
            if (!mr->mesh()) continue;
            AddMeshItem(*mr, mr->mesh().shared(), mr->bounds(), {}, view, stats);
        } else if (const auto* sr = dynamic_cast<const SkinnedMeshRenderer*>(r)) {
            AddSkinned(*sr, view, stats);
        }
    }
    // Floors last (whatever stands on them hides part of them), then grouped
    // by program (fewer switches), then near to far: hidden pixels skip shading.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        // When exactly one of the two is a floor, the other one goes first: a crate sorts before
        // the ground even if the ground is nearer.
        if (a.isFloor != b.isFloor) return b.isFloor;
        const int va = VariantOf(a);
        const int vb = VariantOf(b);
        if (va != vb) return va < vb;
        return a.distance < b.distance;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

SceneRenderer::Lights SceneRenderer::FindLights(const RenderWorld& world) {
    Lights lights;
    for (const Light* l : world.lights()) {
        if (!l->isActiveAndEnabled()) continue;
        // Any light that is not a point light is treated as a candidate for the sun.
        if (l->typeLight == TypeLight::Point) {
            // Point lights past the limit are dropped in world order, not by distance or
            // brightness. SetFrameUniforms relies on this cap when it fills its fixed arrays.
            if (lights.points.size() < size_t(ShaderSources::kMaxPointLights)) lights.points.push_back(l);
            continue;
        }
        // The first directional light is the sun, unless a later one casts shadows and it does not.
        if (!lights.sun || (!lights.sun->isShadows && l->isShadows)) lights.sun = l;
    }
    return lights;
}

// Same view as the camera's but ending at the shadow distance, so the map's texels are spent only
// on the range that shows shadows.
Mat4 SceneRenderer::ShadowedViewProjection(const Camera& camera, float distance) {
    const float nearPlane = camera.nearClipPlane;
    // The far plane is kept beyond the near one, or the projection would divide by zero. With near
    // 0.1 and far 1000, a distance of 40 gives 40, and a distance of 0 gives 0.11.
    const float farPlane = std::max(std::min(distance, camera.farClipPlane), nearPlane + 0.01f);
    Mat4 projection;
    if (camera.isOrthographic) {
        const float h = camera.orthographicSize;
        const float w = h * camera.aspect();
        projection = glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    } else {
        projection = glm::perspective(glm::radians(camera.fieldOfView), camera.aspect(), nearPlane, farPlane);
    }
    return projection * camera.worldToCameraMatrix();
}

// One buffer serves every skinned draw, so this must run just before the draw that needs it. The
// caller must pass no more than kMaxBones matrices, which AddSkinned ensures by baking larger
// skeletons.
void SceneRenderer::UploadBones(const std::vector<Mat4>& bones) {
    glBindBuffer(GL_UNIFORM_BUFFER, bonesBuffer_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(bones.size() * sizeof(Mat4)), bones.data());
    glBindBufferBase(GL_UNIFORM_BUFFER, kBonesBinding, bonesBuffer_);
}

bool SceneRenderer::DrawShadows(const Light& sun, const Camera& camera, const RenderEnvironment& env, GLuint framebuffer,
                                Stats& stats) {
    // On an early false, the light matrix and caster boxes keep their old values. That is harmless
    // because the lit passes consult them only when hasShadows is set.
    if (!sun.isShadows || env.shadowStrength <= 0) return false;
    if (!shadowMap_.Ensure(env.shadowMapSize)) return false;
    const auto corners = Frustum::Corners(ShadowedViewProjection(camera, env.shadowDistance));
    lightViewProjection_ =
        ShadowFit::LightViewProjection(corners, sun.transform().forward(), shadowMap_.size(), kCasterReach);
    const Frustum lightView(lightViewProjection_);
    casterBounds_.clear();
    shadowMap_.BeginDraw(kShadowUnit);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Only faces turned to the light cast: half the triangles, which is most
    // of this pass's cost on a software rasteriser.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // No program is chosen yet, so the first caster always selects one and sets its matrix.
    int used = -1;
    for (const Item& item : opaque_) {
        // Visibility to the camera is not tested, since a caster off screen can throw a shadow
        // into view. What counts is whether its box meets the light's volume.
        if (!item.isCastShadows || !lightView.Intersects(item.bounds)) continue;
        // The level is picked again from the size in the shadow map, so one item may use different
        // levels in the two passes.
        const float mapSize = LevelOfDetail::MapSize(item.bounds, lightViewProjection_) * env.shadowLevelOfDetailBias;
        GlMesh* mesh = MeshAt(*item.source, mapSize, item.bones.size(), env.isLevelsOfDetail);
        if (!mesh) continue;
        const int k = item.bones.empty() ? 0 : 1;
        if (k != used) {
            depth_[k].Use();
            ShaderProgram::Set(depthViewProjection_[k], lightViewProjection_);
            used = k;
        }
        ShaderProgram::Set(depthModel_[k], item.model);
        if (!item.bones.empty()) UploadBones(item.bones);
        mesh->Draw();
        // Only casters actually drawn are recorded, so floors look for shadows just where the map
        // has something in it.
        casterBounds_.push_back(item.bounds);
        ++stats.drawCalls;
        ++stats.shadowCasters;
        stats.triangles += mesh->indexCount() / 3;
    }
    // The shadow pass drew into the map, so the caller's target has to be bound again before the
    // lit passes.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return true;
}

void SceneRenderer::SetFrameUniforms(LitProgram& p) {
    p.frame = frameCount_;
    const LitUniforms& u = p.uniforms;
    const Camera& camera = *frame_.camera;
    const RenderEnvironment& env = *frame_.environment;
    const Lights& lights = frame_.lights;
    ShaderProgram::Set(u.viewProjection, viewProjection_);
    ShaderProgram::Set(u.lightViewProjection, lightViewProjection_);
    ShaderProgram::Set(u.mainTex, 0);
    ShaderProgram::Set(u.shadowMap, kShadowUnit);
    ShaderProgram::Set(u.mainTexST, Vec4(1, 1, 0, 0));
    // The size is raised to at least 1 to avoid dividing by zero when no shadow map exists.
    ShaderProgram::Set(u.shadowTexel, 1.0f / static_cast<float>(std::max(shadowMap_.size(), 1)));
    ShaderProgram::Set(u.shadowStrength, env.shadowStrength);
    const Vec3 sunColour = lights.sun ? Vec3(lights.sun->color) * lights.sun->intensity : Vec3(0);
    // The light's forward is the way its rays travel, and the shader gets the opposite. Without a
    // sun, up is used with a black colour, which keeps normalize away from a zero vector.
    const Vec3 towardsSun = lights.sun ? -lights.sun->transform().forward() : Vec3(0, 1, 0);
    ShaderProgram::Set(u.lightDirection, glm::normalize(towardsSun));
    ShaderProgram::Set(u.lightColor, sunColour);
    ShaderProgram::Set(u.ambientSky, env.ambientSky);
    ShaderProgram::Set(u.ambientGround, env.ambientGround);
    ShaderProgram::Set(u.cameraPosition, camera.transform().position());
    ShaderProgram::Set(u.fog, Vec4(env.fogStart, env.fogEnd, env.fogDensity, static_cast<float>(env.fog)));
    ShaderProgram::Set(u.fogColor, env.isFogCameraColour ? Vec3(camera.backgroundColor) : env.fogColour);
    // Variants built without point lights have no such uniform, and its location is -1.
    if (u.pointLights < 0) return;
    Vec4 positions[ShaderSources::kMaxPointLights] = {};
    Vec3 colours[ShaderSources::kMaxPointLights] = {};
    for (size_t i = 0; i < lights.points.size(); ++i) {
        positions[i] = Vec4(lights.points[i]->transform().position(), lights.points[i]->range);
        colours[i] = Vec3(lights.points[i]->color) * lights.points[i]->intensity;
    }
    ShaderProgram::Set(u.pointCount, static_cast<int>(lights.points.size()));
    // The whole array is sent each time, with unused entries zero; pointCount tells how many are
    // filled. Each position carries the light's range in w.
    glUniform4fv(u.pointLights, ShaderSources::kMaxPointLights, &positions[0].x);
    glUniform3fv(u.pointColors, ShaderSources::kMaxPointLights, &colours[0].x);
}

void SceneRenderer::DrawItem(const Item& item, Stats& stats, bool isShadowed) {
    int bits = VariantOf(item) | frame_.bits;
    // The shadowed bit goes when the frame has no map or the caller asks for the plain program,
    // even if the item receives shadows.
    if (!frame_.hasShadows || !isShadowed) bits &= ~LitVariant::kShadowed;
    const LitUniforms& u = UseLit(bits).uniforms;
    const MaterialParams& m = item.params;
    ShaderProgram::Set(u.model, item.model);
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling,
    // where the model matrix itself would tilt them.
    ShaderProgram::Set(u.normalMatrix, glm::transpose(glm::inverse(item.model)));
    ShaderProgram::Set(u.color, m.color);
    ShaderProgram::Set(u.shockColor, m.shockColor);
    ShaderProgram::Set(u.grayscale, m.grayscale);
    ShaderProgram::Set(u.emission, m.emission);
    ShaderProgram::Set(u.unlit, m.isUnlit ? 1.0f : 0.0f);
    if (m.mainTexture) textures_.ForTexture(m.mainTexture).Bind(0);
    if (!item.bones.empty()) UploadBones(item.bones);
    item.mesh->Draw();
    ++stats.drawCalls;
    // Counts draws rather than objects: a floor cut into five strips adds five.
    ++stats.drawnItems;
    stats.triangles += item.mesh->indexCount() / 3;
}

void SceneRenderer::DrawFloor(const Item& item, const Vec4& viewport, Stats& stats) {
    if (!frame_.hasShadows || !item.isReceiveShadows) {
        DrawItem(item, stats);
        return;
    }
    // Filtering reads texels around the sample point, so each footprint is widened by that reach
    // in world units. At 0.02 units per texel the margin is 0.04.
    const float margin = kFilterReachTexels * TexelWorldSize(lightViewProjection_, shadowMap_.size());
    const auto regions = ShadowFootprint::EachOnFloor(item.bounds, casterBounds_,
                                                      frame_.lights.sun->transform().forward(), viewProjection_, margin);
    if (!regions) {
        DrawItem(item, stats);
        return;
    }
    // The shadowed program where shadows can fall, the plain one elsewhere:
    // every pixel drawn once, each sampling the map only where it may matter.
    // Strips around each caster's shadow follow a crowd's gaps; when they cut
    // the floor into too many draws, one rectangle around all of them serves.
    std::vector<Vec4> areas;
    ShadowFootprint::Rect all;
    for (const ShadowFootprint::Rect& r : *regions) {
        areas.push_back(ShadowFootprint::ToPixels(r, viewport));
        all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
    }
    ShadowFootprint::Split split = ShadowFootprint::Partition(areas, viewport, kFloorStripPixels);
    // For example, 20 shadowed and 10 plain strips make 30 draws, over the limit of 24, so they
    // are replaced by one shadowed rectangle and the plain areas around it.
    if (split.shadowed.size() + split.plain.size() > kMaxFloorDraws) {
        const Vec4 inner = ShadowFootprint::ToPixels(all, viewport);
        split.shadowed.clear();
        // Rectangles hold x, y, width and height; one with no area is not drawn.
        if (inner.z > 0 && inner.w > 0) split.shadowed.push_back(inner);
        split.plain = ShadowFootprint::Around(inner, viewport);
    }
    const auto scissor = [](const Vec4& r) {
        glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
    };
    for (const Vec4& r : split.shadowed) {
        scissor(r);
        DrawItem(item, stats);
    }
    for (const Vec4& r : split.plain) {
        scissor(r);
        DrawItem(item, stats, false);
    }
    // The remaining draws of this camera share the scissor test, so the full viewport has to be
    // put back.
    scissor(viewport);
}

void SceneRenderer::DrawTransparent(const RenderWorld& world, const Camera& camera, Stats& stats) {
    // Meshes and particle systems share one far-to-near order.
    struct Entry {
        float distance;
        const Item* item;
        const ParticleSystemRenderer* particles;
    };
    std::vector<Entry> entries;
    for (const Item& item : transparent_) {
        if (item.isVisible) entries.push_back({item.distance, &item, nullptr});
    }
    const Vec3 eye = camera.transform().position();
    const Frustum view(viewProjection_);
    for (const Renderer* r : world.renderers()) {
        const auto* pr = dynamic_cast<const ParticleSystemRenderer*>(r);
        if (!pr || !pr->isActiveAndEnabled() || !IsOnCameraLayer(*pr, camera)) continue;
        const Bounds b = pr->bounds();
        if (!view.Intersects(b)) {
            ++stats.culledItems;
            continue;
        }
        entries.push_back({glm::distance(b.center, eye), nullptr, pr});
    }
    // A stable sort keeps entries at equal distance in the order they were gathered, meshes before
    // particles.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.distance > b.distance; });
    // Depth is still tested, so opaque objects hide what is behind them, but transparent surfaces
    // do not block one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    for (const Entry& e : entries) {
        if (e.particles) {
            glDisable(GL_CULL_FACE);
            stats.drawCalls += particles_.Draw(*e.particles, camera, viewProjection_);
            continue;
        }
        // Particles turn culling off, so each mesh turns it on again and sets its own blend
        // function, whatever was drawn before it.
        glEnable(GL_CULL_FACE);
        if (e.item->params.isAdditive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        DrawItem(*e.item, stats);
    }
    // The next camera's shadow pass runs before Render sets the depth mask itself, so writing is
    // turned back on here.
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Render(const RenderWorld& world, const Camera& camera, const RenderEnvironment& base,
                           GLuint framebuffer, Stats& stats) {
    // A scene's atmosphere stands in for the camera's background and the
    // renderer's defaults: sky, haze and ambient light come from the world shown.
    RenderEnvironment env = base;
    Vec4 bg = camera.backgroundColor;
    if (const Atmosphere* a = world.atmosphere()) {
        env.ambientSky = Vec3(a->ambientSkyColor);
        env.ambientGround = Vec3(a->ambientGroundColor);
        env.fog = TypeFog::Linear;
        env.fogStart = a->fogStart;
        env.fogEnd = a->fogEnd;
        // Otherwise SetFrameUniforms would take the camera's background as the fog colour instead
        // of the sky.
        env.isFogCameraColour = false;
        env.fogColour = Vec3(a->skyColor);
        bg = a->skyColor;
    }
    // The particle counters are added to the stats at the end, so they must start from zero for
    // this camera.
    particles_.ResetCounters();
    Collect(world, camera, env, stats);
    // Raising the count makes every program's stamp stale, so each one reloads the uniforms for
    // this camera.
    ++frameCount_;
    // Holds pointers to the camera and to the local env, so frame_ must not be read after Render
    // returns. The fresh Frame also clears the last call's shadow flag and variant bits.
    frame_ = Frame{&camera, FindLights(world), &env};
    frame_.hasShadows = frame_.lights.sun && DrawShadows(*frame_.lights.sun, camera, env, framebuffer, stats);
    if (frame_.hasShadows) shadowMap_.BindForReading(kShadowUnit);
    if (!frame_.lights.points.empty()) frame_.bits |= LitVariant::kPointLights;
    if (env.fog == TypeFog::Linear) frame_.bits |= LitVariant::kFogLinear;
    if (env.fog == TypeFog::ExponentialSquared) frame_.bits |= LitVariant::kFogExponentialSquared;

    const Vec4 px = camera.pixelRect();
    glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.z), static_cast<GLsizei>(px.w));
    glScissor(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.z), static_cast<GLsizei>(px.w));
    // glClear ignores the viewport but obeys the scissor, so this confines the clear to the
    // camera's own rectangle and leaves other cameras' areas intact.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(bg.r, bg.g, bg.b, 1);
    // The depth buffer is cleared only while depth writing is on.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    for (const Item& item : opaque_) {
        // Items outside the view are in the list only as shadow casters, and that pass is
        // finished.
        if (!item.isVisible) continue;
        if (item.isFloor) {
            DrawFloor(item, px, stats);
        } else {
            DrawItem(item, stats);
        }
    }
    DrawTransparent(world, camera, stats);
    stats.particles += particles_.particlesDrawn();
    stats.triangles += particles_.trianglesDrawn();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
}

}  // namespace lf
