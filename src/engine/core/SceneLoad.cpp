/*
 * Builds a scene it owns by running one queued step per Advance, until TakeScene moves the scene
 * out.
 */
#include "engine/core/SceneLoad.h"

#include "engine/core/Scene.h"

namespace lf {

SceneLoad::SceneLoad(std::vector<Step> steps) : steps_(std::move(steps)), scene_(std::make_unique<Scene>()) {}

// Defined here because deleting the scene needs the full Scene type.
SceneLoad::~SceneLoad() = default;

float SceneLoad::progress() const {
    if (isDone_) return 1;
    if (steps_.empty()) return kReadyProgress;
    // With 2 of 4 steps run: 0.9 * 2 / 4 = 0.45.
    return kReadyProgress * static_cast<float>(next_) / static_cast<float>(steps_.size());
}

void SceneLoad::Advance() {
    if (isBuilt() || !scene_) return;
    // Counted first: a step that throws is not run again.
    const Step& step = steps_[next_++];
    step(*scene_);
}

std::unique_ptr<Scene> SceneLoad::TakeScene() {
    if (!isActivationDue()) return nullptr;
    isDone_ = true;
    return std::move(scene_);
}

}  // namespace lf
