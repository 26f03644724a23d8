#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

// A spawned hit effect that removes itself once it has played: the whip
// spawns one per hit and never destroys them, so each one goes by itself
// `lifeTime` seconds of game time after it starts.
class HitEffect : public Component {
public:
    LF_COMPONENT(HitEffect)

    float lifeTime = 1;

    void Start() override;
    void VisitFields(FieldVisitor& v) override {
        v("lifeTime", lifeTime);
        if (lifeTime < 0) v.Reject("lifeTime", "must be 0 or above");
    }
};

}  // namespace lf
