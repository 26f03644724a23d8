#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace lf {

enum class TypeLight { Directional = 0, Point = 1 };

// A directional light shines along its object's forward; a point light
// from its object's position out to `range`.
class Light final : public Component {
public:
    LF_COMPONENT(Light)

    TypeLight typeLight = TypeLight::Directional;
    Vec4 color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    bool isShadows = false;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lf
