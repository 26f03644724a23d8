#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

// Starts the analytics, attribution and social services when it is made:
// the design-event service, the social platform (activating the launch),
// then the app-event service's dependency check, whose answer (on a worker
// thread) switches collection on and starts the remote configuration.
class SDK : public Component {
public:
    LF_COMPONENT(SDK)

    SDK() { SkipFrameHooks(); }
    void Awake() override;
    void OnDestroy() override;

    // The social platform's callbacks.
    void InitCallback();
    // The service's own screens hide the game (false) or give it back
    // (true): game time stops through the pause multiplier and comes back
    // as it was, so slow motion and the physics step live through it.
    void OnHideGame(bool isGameShown);

    void VisitFields(FieldVisitor&) override {}

private:
    void StartDependencyCheck();

    bool isHidingGame_ = false;
    float pauseBeforeHide_ = 1;
};

}  // namespace lf
