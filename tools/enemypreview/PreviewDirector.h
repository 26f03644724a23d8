#pragma once
#include <string>

#include "engine/core/Component.h"

namespace lf::tools {

// Puts the previewed enemy in the state the picture shows: standing in its
// idle, aiming its gun (a gunner), knocked down into its ragdoll, or killed
// (grey, dead face).
class PreviewDirector : public Component {
public:
    LF_COMPONENT(PreviewDirector)
    std::string pose = "stand";  // "stand", "aim", "ragdoll" or "dead"
    Ref<GameObject> enemyGo;

    void Update() override;

private:
    int frames_ = 0;
};

}  // namespace lf::tools
