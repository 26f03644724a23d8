/*
 * Looks up a lit program's uniform locations by name and returns them as a plain struct, so later
 * draws need only the stored integers.
 */
#include "engine/render/gl/LitUniforms.h"

#include "engine/render/gl/ShaderProgram.h"

namespace lf {

// Locations belong to one linked program, so variants can't share a result. In GL a uniform that
// was compiled out has location -1, and glUniform calls on -1 are silently ignored, so callers can
// set it without testing the variant.
LitUniforms LitUniforms::Find(ShaderProgram& p) {
    LitUniforms u;
    u.viewProjection = p.Location("uViewProjection");
    u.lightViewProjection = p.Location("uLightViewProjection");
    u.mainTex = p.Location("uMainTex");
    u.shadowMap = p.Location("uShadowMap");
    u.mainTexST = p.Location("uMainTexST");
    u.shadowTexel = p.Location("uShadowTexel");
    u.lightDirection = p.Location("uLightDirection");
    u.lightColor = p.Location("uLightColor");
    u.ambientSky = p.Location("uAmbientSky");
    u.ambientGround = p.Location("uAmbientGround");
    u.cameraPosition = p.Location("uCameraPosition");
    u.fog = p.Location("uFog");
    u.fogColor = p.Location("uFogColor");
    u.pointCount = p.Location("uPointCount");
    u.pointLights = p.Location("uPointLights");
    u.pointColors = p.Location("uPointColors");
    u.model = p.Location("uModel");
    u.normalMatrix = p.Location("uNormalMatrix");
    u.color = p.Location("uColor");
    u.shockColor = p.Location("uShockColor");
    u.grayscale = p.Location("uGrayscale");
    u.emission = p.Location("uEmission");
    u.unlit = p.Location("uUnlit");
    u.shadowStrength = p.Location("uShadowStrength");
    return u;
}

}  // namespace lf
