#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace lf {

// Turns its object at a steady rate and bobs it up and down.
class DemoSpinner : public Component {
public:
    LF_COMPONENT(DemoSpinner)
    float degreesPerSecond = 90;
    float bobHeight = 0.25f;
    float bobPeriod = 1;

    void VisitFields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    float age_ = 0;
    float baseHeight_ = 0;
};

}  // namespace lf
