/*
 * Holds the GLSL text of the renderer's passes and hands it out as views of string literals, which
 * stay valid for the whole run. A vertex source links only with a fragment source whose inputs it
 * writes under the same names and types. Names such as SKINNED and MAX_BONES must come from the
 * defines put in front. The lit and depth vertex stages share attribute locations and skinning
 * maths, so they have to change together.
 */
#include "engine/render/gl/ShaderSources.h"

#include "engine/render/gl/LitVariant.h"

namespace lf {

// Shadows, point lights and linear fog are on whatever the arguments. The fragment stage tests
// FOG_EXP2 first, so a set that also defined it would lose the linear falloff.
std::string ShaderSources::LitDefines(bool isSkinned, bool isTextured) {
    int bits = LitVariant::kShadowed | LitVariant::kPointLights | LitVariant::kFogLinear;
    if (isSkinned) bits |= LitVariant::kSkinned;
    if (isTextured) bits |= LitVariant::kTextured;
    return LitVariant::Defines(bits);
}

// The four bone weights are expected to add up to 1, since the blended matrix is not divided by
// their sum. Normals take their own matrix because uneven scaling in uModel would tilt them off
// the surface. uMainTexST scales by xy and shifts by zw: uv (0.5, 0.5) with (2, 2, 0.25, 0) gives
// (1.25, 1).
std::string_view ShaderSources::LitVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;

uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uMainTexST;
#ifdef SKINNED
layout(std140) uniform Bones { mat4 uBones[MAX_BONES]; };
#endif

out vec3 vWorldPosition;
out vec3 vNormal;
#ifdef TEXTURED
out vec2 vUv;
#endif

void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
#ifdef SKINNED
    // Bone matrices already carry the bind pose and the bones' world placement.
    mat4 skin = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
                uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
    local = skin * local;
    normal = mat3(skin) * normal;
#endif
    vec4 world = uModel * local;
    vWorldPosition = world.xyz;
    vNormal = mat3(uNormalMatrix) * normal;
#ifdef TEXTURED
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
#endif
    gl_Position = uViewProjection * world;
}
)";
}

// The order in main() matters. Greying changes the albedo before lighting, so coloured light still
// tints a grey body; uUnlit then blends back to the albedo; shock colour and emission come after
// that and so show on unlit surfaces too; fog covers the sum, and alpha passes through. The shadow
// factor scales the directional light's term alone. uLightDirection is used without normalising,
// so it must arrive at unit length, and it points opposite to the travel direction ShadowFit
// takes.
std::string_view ShaderSources::LitFragment() {
    // With two of the four shadow taps lit and uShadowStrength 0.8, the factor is mix(1, 0.5, 0.8)
    // = 0.6; a point outside the map counts as fully lit. The depth bias grows from 0.0015 facing
    // the light to 0.0055 edge-on, which keeps surfaces from shadowing themselves. A point light
    // of range 10 at distance 5 fades to 0.5, squared to 0.25. Linear fog from 10 to 30 leaves
    // half the colour at distance 20.
    return R"(
in vec3 vWorldPosition;
in vec3 vNormal;
#ifdef TEXTURED
in vec2 vUv;
#endif

uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uShockColor;
uniform float uGrayscale;
uniform vec3 uEmission;
uniform float uUnlit;

uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;

layout(location = 0) out vec4 oColor;

#ifdef SHADOWED
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightViewProjection;
uniform float uShadowTexel;
uniform float uShadowStrength;

float ShadowFactor(vec3 normal) {
    // Per pixel rather than per vertex: one varying less for the vertex stage,
    // which software rasterisers run on a single thread.
    vec4 shadowPosition = uLightViewProjection * vec4(vWorldPosition, 1.0);
    vec3 p = shadowPosition.xyz / shadowPosition.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(normal, uLightDirection), 0.0, 1.0);
    float depth = p.z - (0.0015 + 0.004 * slope);
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, depth));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, depth));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, depth));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, depth));
    // Sky light fills shadows a little: full strength would blacken the sun's share.
    return mix(1.0, lit * 0.25, uShadowStrength);
}
#else
float ShadowFactor(vec3 normal) { return 1.0; }
#endif

#ifdef POINT_LIGHTS
uniform int uPointCount;
uniform vec4 uPointLights[MAX_POINT_LIGHTS];  // position, range
uniform vec3 uPointColors[MAX_POINT_LIGHTS];

vec3 PointLight(vec3 normal) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < MAX_POINT_LIGHTS; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointLights[i].xyz - vWorldPosition;
        float distance = length(toLight);
        float fade = clamp(1.0 - distance / max(uPointLights[i].w, 0.0001), 0.0, 1.0);
        light += uPointColors[i] * max(dot(normal, toLight / max(distance, 0.0001)), 0.0) * fade * fade;
    }
    return light;
}
#else
vec3 PointLight(vec3 normal) { return vec3(0.0); }
#endif

#if defined(FOG_LINEAR) || defined(FOG_EXP2)
uniform vec4 uFog;  // start, end, density
uniform vec3 uFogColor;

vec3 Fogged(vec3 colour) {
    float d = length(vWorldPosition - uCameraPosition);
#ifdef FOG_EXP2
    float e = uFog.z * d;
    float f = clamp(exp(-e * e), 0.0, 1.0);
#else
    float f = clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
#endif
    return mix(uFogColor, colour, f);
}
#else
vec3 Fogged(vec3 colour) { return colour; }
#endif

void main() {
#ifdef TEXTURED
    vec4 albedo = texture(uMainTex, vUv) * uColor;
#else
    vec4 albedo = uColor;
#endif
    float grey = dot(albedo.rgb, vec3(0.299, 0.587, 0.114));
    albedo.rgb = mix(albedo.rgb, vec3(grey), clamp(uGrayscale, 0.0, 1.0));
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    float diffuse = max(dot(normal, uLightDirection), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    vec3 light = ambient + uLightColor * diffuse * ShadowFactor(normal) + PointLight(normal);
    vec3 lit = albedo.rgb * light;
    lit = mix(lit, albedo.rgb, uUnlit);
    lit += uShockColor.rgb + uEmission;
    oColor = vec4(Fogged(lit), albedo.a);
}
)";
}

// Skins and places vertices as LitVertex does; if the two drift apart, shadows no longer line up
// with their bodies. Its uViewProjection must be the matrix the lit pass gets as
// uLightViewProjection.
std::string_view ShaderSources::DepthVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProjection;
#ifdef SKINNED
layout(std140) uniform Bones { mat4 uBones[MAX_BONES]; };
#endif
void main() {
    vec4 local = vec4(aPosition, 1.0);
#ifdef SKINNED
    mat4 skin = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
                uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
    local = skin * local;
#endif
    gl_Position = uViewProjection * (uModel * local);
}
)";
}

// Depth comes from rasterising gl_Position, so nothing is written here; that suits ShadowMap's
// framebuffer, which has no colour buffer.
std::string_view ShaderSources::DepthFragment() {
    return R"(
void main() {}
)";
}

// There is no model matrix: positions must arrive in world space.
std::string_view ShaderSources::ParticleVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

// An additive texel of 0.8 at alpha 0.5 comes out as 0.4 with alpha 0, so adding it leaves the
// target's alpha as it was.
std::string_view ShaderSources::ParticleFragment() {
    return R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAdditive;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    // Additive particles blend ONE, ONE: their alpha only scales their light.
    oColor = uAdditive > 0.5 ? vec4(c.rgb * c.a, 0.0) : c;
}
)";
}

std::string_view ShaderSources::UiVertex() {
    return R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";
}

// Glyph pages give white with coverage as alpha, so vColor alone sets the text colour. The cut-off
// acts before vColor: at 0.5, alphas from 0.4 to 0.6 ramp from 0 to 1, and a tint's alpha still
// fades the whole shape.
std::string_view ShaderSources::UiFragment() {
    return R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uIsCoverage;  // glyph pages hold coverage in the red channel
uniform float uAlphaCutoff;  // above 0: a solid cut-out, with an edge a pixel or so soft
layout(location = 0) out vec4 oColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    vec4 c = uIsCoverage > 0.5 ? vec4(1.0, 1.0, 1.0, t.r) : t;
    if (uAlphaCutoff > 0.0) c.a = smoothstep(uAlphaCutoff - 0.1, uAlphaCutoff + 0.1, c.a);
    oColor = c * vColor;
}
)";
}

std::string_view ShaderSources::LineVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

// The rasteriser blends the colours of the two ends along the line.
std::string_view ShaderSources::LineFragment() {
    return R"(
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = vColor; }
)";
}

}  // namespace lf
