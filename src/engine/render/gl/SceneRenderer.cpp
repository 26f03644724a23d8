#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/Frustum.h"
#include "engine/render/gl/GlContextInfo.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/ShadowFit.h"
#include "engine/render/gl/TextureCache.h"

namespace lf {

namespace {

constexpr float kCasterReach = 60;  // how far behind the shadowed view a caster still counts
constexpr GLuint kBonesBinding = 0;
constexpr int kShadowUnit = 1;

void BindBones(ShaderProgram& program) {
    const GLuint block = glGetUniformBlockIndex(program.id(), "Bones");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program.id(), block, kBonesBinding);
}

ShaderProgram BuildLit(const GlContextInfo& context, bool isSkinned, bool isTextured) {
    const std::string name = std::string("lit") + (isSkinned ? " skinned" : "") + (isTextured ? " textured" : "");
    return ShaderProgram::Build(context, name, ShaderSources::LitDefines(isSkinned, isTextured),
                                ShaderSources::LitVertex(), ShaderSources::LitFragment());
}

MaterialParams ParamsOf(const Renderer& renderer) {
    const auto material = renderer.sharedMaterial();
    return material ? MaterialParams::From(*material) : MaterialParams{};
}

bool IsOnCameraLayer(const Renderer& renderer, const Camera& camera) {
    const int layer = renderer.gameObject().layer();
    return layer < 0 || layer > 31 || (camera.cullingMask & (1 << layer)) != 0;
}

// The box around every place the bones can take the undeformed mesh.
Bounds SkinnedBounds(const Bounds& bind, const std::vector<Mat4>& skin, const Mat4& model) {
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

SceneRenderer::SceneRenderer(const GlContextInfo& context, TextureCache& textures)
    : textures_(textures),
      lit_{BuildLit(context, false, false), BuildLit(context, true, false), BuildLit(context, false, true),
           BuildLit(context, true, true)},
      depth_(ShaderProgram::Build(context, "depth", ShaderSources::LitDefines(false), ShaderSources::DepthVertex(),
                                  ShaderSources::DepthFragment())),
      depthSkinned_(ShaderProgram::Build(context, "depth skinned", ShaderSources::LitDefines(true),
                                         ShaderSources::DepthVertex(), ShaderSources::DepthFragment())),
      particles_(context, textures) {
    for (ShaderProgram& p : lit_) BindBones(p);
    BindBones(depthSkinned_);
    glGenBuffers(1, &bonesBuffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, bonesBuffer_);
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(sizeof(Mat4) * ShaderSources::kMaxBones), nullptr,
                 GL_STREAM_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

SceneRenderer::~SceneRenderer() { glDeleteBuffers(1, &bonesBuffer_); }

void SceneRenderer::Prune() {
    meshes_.Prune();
    textures_.Prune();
    std::erase_if(baked_, [](const auto& kv) { return !kv.second.owner; });
}

void SceneRenderer::AddMeshItem(const Renderer& renderer, GlMesh* mesh, const Bounds& bounds, std::vector<Mat4> bones,
                                const Frustum& view, const Vec3& eye, Stats& stats) {
    if (!mesh) return;
    Item item;
    item.renderer = &renderer;
    item.mesh = mesh;
    item.params = ParamsOf(renderer);
    item.model = renderer.transform().localToWorldMatrix();
    item.bounds = bounds;
    item.distance = glm::distance(bounds.center, eye);
    item.bones = std::move(bones);
    item.isVisible = view.Intersects(bounds);
    item.isCastShadows = renderer.isCastShadows && !item.params.isTransparent;
    item.isReceiveShadows = renderer.isReceiveShadows;
    if (!item.isVisible) ++stats.culledItems;
    if (!item.isVisible && !item.isCastShadows) return;
    (item.params.isTransparent ? transparent_ : opaque_).push_back(std::move(item));
}

std::shared_ptr<Mesh> SceneRenderer::BakedMeshFor(const SkinnedMeshRenderer& renderer) {
    Baked& baked = baked_[&renderer];
    if (baked.owner.get() != &renderer) baked = Baked{Ref<SkinnedMeshRenderer>(const_cast<SkinnedMeshRenderer*>(&renderer))};
    renderer.BakeMesh(*baked.mesh);
    baked.mesh->MarkChanged();
    return baked.mesh;
}

void SceneRenderer::AddSkinned(const SkinnedMeshRenderer& renderer, const Frustum& view, const Vec3& eye, Stats& stats) {
    const auto& mesh = renderer.mesh().shared();
    if (!mesh) return;
    GlMesh* gl = meshes_.For(mesh);
    if (!gl) return;
    std::vector<Mat4> skin = renderer.SkinMatrices();
    const Mat4 model = renderer.transform().localToWorldMatrix();
    const bool fitsPalette = gl->isSkinned() && !skin.empty() && skin.size() <= size_t(ShaderSources::kMaxBones) &&
                             gl->maxBoneIndex() < static_cast<int>(skin.size());
    if (fitsPalette) {
        const Bounds bounds = SkinnedBounds(mesh->bounds, skin, model);
        AddMeshItem(renderer, gl, bounds, std::move(skin), view, eye, stats);
        return;
    }
    // More bones than the palette holds, or vertices naming bones it lacks: bend on the CPU.
    const auto baked = BakedMeshFor(renderer);
    AddMeshItem(renderer, meshes_.For(baked), baked->bounds.Transformed(model), {}, view, eye, stats);
}

void SceneRenderer::Collect(const RenderWorld& world, const Camera& camera, Stats& stats) {
    opaque_.clear();
    transparent_.clear();
    viewProjection_ = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Frustum view(viewProjection_);
    const Vec3 eye = camera.transform().position();
    for (const Renderer* r : world.renderers()) {
        if (!r->isActiveAndEnabled() || !IsOnCameraLayer(*r, camera)) continue;
        if (const auto* mr = dynamic_cast<const MeshRenderer*>(r)) {
            if (!mr->mesh()) continue;
            AddMeshItem(*mr, meshes_.For(mr->mesh().shared()), mr->bounds(), {}, view, eye, stats);
        } else if (const auto* sr = dynamic_cast<const SkinnedMeshRenderer*>(r)) {
            AddSkinned(*sr, view, eye, stats);
        }
    }
    // Grouped by program (fewer switches), then near to far (hidden pixels skip shading).
    std::sort(opaque_.begin(), opaque_.end(), [this](const Item& a, const Item& b) {
        const GLuint pa = ProgramFor(a).id();
        const GLuint pb = ProgramFor(b).id();
        if (pa != pb) return pa < pb;
        return a.distance < b.distance;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

SceneRenderer::Lights SceneRenderer::FindLights(const RenderWorld& world) {
    Lights lights;
    for (const Light* l : world.lights()) {
        if (!l->isActiveAndEnabled()) continue;
        if (l->typeLight == TypeLight::Point) {
            if (lights.points.size() < size_t(ShaderSources::kMaxPointLights)) lights.points.push_back(l);
            continue;
        }
        // The first directional light is the sun, unless a later one casts shadows and it does not.
        if (!lights.sun || (!lights.sun->isShadows && l->isShadows)) lights.sun = l;
    }
    return lights;
}

Mat4 SceneRenderer::ShadowedViewProjection(const Camera& camera, float distance) {
    const float nearPlane = camera.nearClipPlane;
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

void SceneRenderer::UploadBones(const std::vector<Mat4>& bones) {
    glBindBuffer(GL_UNIFORM_BUFFER, bonesBuffer_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(bones.size() * sizeof(Mat4)), bones.data());
    glBindBufferBase(GL_UNIFORM_BUFFER, kBonesBinding, bonesBuffer_);
}

bool SceneRenderer::DrawShadows(const Light& sun, const Camera& camera, const RenderEnvironment& env, GLuint framebuffer,
                                Stats& stats) {
    if (!sun.isShadows || env.shadowStrength <= 0 || !shadowMap_.Ensure(env.shadowMapSize)) return false;
    const auto corners = Frustum::Corners(ShadowedViewProjection(camera, env.shadowDistance));
    lightViewProjection_ = ShadowFit::LightViewProjection(corners, sun.transform().forward(), shadowMap_.size(), kCasterReach);
    const Frustum lightView(lightViewProjection_);
    shadowMap_.BeginDraw(kShadowUnit);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Only faces turned to the light cast: half the triangles, which is most
    // of this pass's cost on a software rasteriser.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    for (const Item& item : opaque_) {
        if (!item.isCastShadows || !lightView.Intersects(item.bounds)) continue;
        ShaderProgram& p = item.bones.empty() ? depth_ : depthSkinned_;
        p.Use();
        p.Set("uViewProjection", lightViewProjection_);
        p.Set("uModel", item.model);
        if (!item.bones.empty()) UploadBones(item.bones);
        item.mesh->Draw();
        ++stats.drawCalls;
        ++stats.shadowCasters;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return true;
}

void SceneRenderer::SetFrameUniforms(ShaderProgram& p, const Camera& camera, const Lights& lights,
                                     const RenderEnvironment& env, bool hasShadows) {
    p.Use();
    p.Set("uViewProjection", viewProjection_);
    p.Set("uLightViewProjection", lightViewProjection_);
    p.Set("uMainTex", 0);
    p.Set("uShadowMap", kShadowUnit);
    p.Set("uMainTexST", Vec4(1, 1, 0, 0));
    p.Set("uShadowTexel", hasShadows ? 1.0f / static_cast<float>(shadowMap_.size()) : 0.0f);
    const Vec3 sunColour = lights.sun ? Vec3(lights.sun->color) * lights.sun->intensity : Vec3(0);
    const Vec3 towardsSun = lights.sun ? -lights.sun->transform().forward() : Vec3(0, 1, 0);
    p.Set("uLightDirection", glm::normalize(towardsSun));
    p.Set("uLightColor", sunColour);
    p.Set("uAmbientSky", env.ambientSky);
    p.Set("uAmbientGround", env.ambientGround);
    p.Set("uCameraPosition", camera.transform().position());
    p.Set("uFog", Vec4(env.fogStart, env.fogEnd, env.fogDensity, static_cast<float>(env.fog)));
    p.Set("uFogColor", env.isFogCameraColour ? Vec3(camera.backgroundColor) : env.fogColour);
    Vec4 positions[ShaderSources::kMaxPointLights] = {};
    Vec3 colours[ShaderSources::kMaxPointLights] = {};
    for (size_t i = 0; i < lights.points.size(); ++i) {
        positions[i] = Vec4(lights.points[i]->transform().position(), lights.points[i]->range);
        colours[i] = Vec3(lights.points[i]->color) * lights.points[i]->intensity;
    }
    p.Set("uPointCount", static_cast<int>(lights.points.size()));
    glUniform4fv(p.Location("uPointLights"), ShaderSources::kMaxPointLights, &positions[0].x);
    glUniform3fv(p.Location("uPointColors"), ShaderSources::kMaxPointLights, &colours[0].x);
}

void SceneRenderer::DrawItem(const Item& item, bool hasShadows, Stats& stats) {
    ShaderProgram& p = ProgramFor(item);
    p.Use();
    const MaterialParams& m = item.params;
    p.Set("uModel", item.model);
    p.Set("uNormalMatrix", glm::transpose(glm::inverse(item.model)));
    p.Set("uColor", m.color);
    p.Set("uShockColor", m.shockColor);
    p.Set("uGrayscale", m.grayscale);
    p.Set("uEmission", m.emission);
    p.Set("uUnlit", m.isUnlit ? 1.0f : 0.0f);
    p.Set("uShadowStrength", hasShadows && item.isReceiveShadows ? 1.0f : 0.0f);
    if (m.mainTexture) textures_.ForTexture(m.mainTexture).Bind(0);
    if (!item.bones.empty()) UploadBones(item.bones);
    item.mesh->Draw();
    ++stats.drawCalls;
    ++stats.drawnItems;
}

void SceneRenderer::DrawTransparent(const RenderWorld& world, const Camera& camera, const Lights& lights,
                                    const RenderEnvironment& env, bool hasShadows, Stats& stats) {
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
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.distance > b.distance; });
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    for (const Entry& e : entries) {
        if (e.particles) {
            glDisable(GL_CULL_FACE);
            stats.drawCalls += particles_.Draw(*e.particles, camera, viewProjection_);
            continue;
        }
        glEnable(GL_CULL_FACE);
        if (e.item->params.isAdditive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        SetFrameUniforms(ProgramFor(*e.item), camera, lights, env, hasShadows);
        DrawItem(*e.item, hasShadows, stats);
    }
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
        env.isFogCameraColour = false;
        env.fogColour = Vec3(a->skyColor);
        bg = a->skyColor;
    }
    particles_.ResetCounters();
    Collect(world, camera, stats);
    const Lights lights = FindLights(world);
    const bool hasShadows = lights.sun && DrawShadows(*lights.sun, camera, env, framebuffer, stats);
    if (hasShadows) shadowMap_.BindForReading(kShadowUnit);

    const Vec4 px = camera.pixelRect();
    glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.z), static_cast<GLsizei>(px.w));
    glScissor(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.z), static_cast<GLsizei>(px.w));
    glEnable(GL_SCISSOR_TEST);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    for (ShaderProgram& p : lit_) SetFrameUniforms(p, camera, lights, env, hasShadows);
    for (const Item& item : opaque_) {
        if (item.isVisible) DrawItem(item, hasShadows, stats);
    }
    DrawTransparent(world, camera, lights, env, hasShadows, stats);
    stats.particles += particles_.particlesDrawn();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
}

}  // namespace lf
