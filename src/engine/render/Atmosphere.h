#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace lf {

// The sky around a scene: the colour behind everything, the haze distant
// things fade into (the same colour, so the horizon melts into the sky),
// and the light that comes from all around. A world's scenery carries one,
// so showing the world changes the sky. The last one enabled holds; when it
// is disabled the one enabled before it holds again. With none, cameras
// clear to their own background colour and the renderer's defaults apply.
class Atmosphere final : public Component {
public:
    LF_COMPONENT(Atmosphere)

    Vec4 skyColor{0.61f, 0.78f, 0.91f, 1};
    Vec4 ambientSkyColor{0.52f, 0.56f, 0.66f, 1};     // light from above
    Vec4 ambientGroundColor{0.30f, 0.27f, 0.24f, 1};  // light from below
    float fogStart = 35;  // world units from the camera where the haze begins
    float fogEnd = 140;   // where it swallows everything

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lf
