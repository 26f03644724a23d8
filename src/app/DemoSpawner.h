#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace lf {

// The runtime's demo: drops copies of a template at random spots on a timer
// and lets each live for a while, exercising templates, routines, delayed
// calls and deferred destruction.
class DemoSpawner : public Component {
public:
    LF_COMPONENT(DemoSpawner)
    Asset<Template> itemTemplate;
    float interval = 0.5f;
    float lifetime = 2.0f;
    float radius = 3.0f;
    int spawned = 0;

    void VisitFields(FieldVisitor& v) override;
    void Start() override;

private:
    Routine SpawnLoop();
};

}  // namespace lf
