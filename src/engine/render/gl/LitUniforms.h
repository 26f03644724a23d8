#pragma once
#include "engine/render/gl/GlApi.h"

namespace lf {

class ShaderProgram;

// Where the lit programs keep each uniform, found once when the renderer is
// made: items set several of them every draw, and a lookup by name each
// time is a string hash and a driver call for nothing.
struct LitUniforms {
    // Per frame.
    GLint viewProjection = -1;
    GLint lightViewProjection = -1;
    GLint mainTex = -1;
    GLint shadowMap = -1;
    GLint mainTexST = -1;
    GLint shadowTexel = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    GLint ambientSky = -1;
    GLint ambientGround = -1;
    GLint cameraPosition = -1;
    GLint fog = -1;
    GLint fogColor = -1;
    GLint pointCount = -1;
    GLint pointLights = -1;
    GLint pointColors = -1;
    // Per item.
    GLint model = -1;
    GLint normalMatrix = -1;
    GLint color = -1;
    GLint shockColor = -1;
    GLint grayscale = -1;
    GLint emission = -1;
    GLint unlit = -1;
    GLint shadowStrength = -1;

    static LitUniforms Find(ShaderProgram& program);
};

}  // namespace lf
