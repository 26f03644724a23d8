/*
 * Keeps a scene's list of animators and steps it once per frame, giving each one scaled or
 * unscaled time as it asks. Entries removed during a step become empty and are erased only after
 * the walk, so the indices in use stay valid.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace lf {

AnimationSystem& AnimationSystem::Of(Scene& scene) {
    if (auto* s = scene.GetSubsystem<AnimationSystem>()) return *s;
    return scene.AddSubsystem<AnimationSystem>();
}

void AnimationSystem::Add(Animator& animator) {
    for (const Ref<Animator>& a : animators_) {
        if (a.get() == &animator) return;
    }
    animators_.emplace_back(&animator);
}

// Leaves a hole rather than shifting: an animator may be disabled by an event
// of another one while the list is walked.
void AnimationSystem::Remove(Animator& animator) {
    for (Ref<Animator>& a : animators_) {
        if (a.get() != &animator) continue;
        a = nullptr;
        hasHoles_ = true;
    }
}

size_t AnimationSystem::animatorCount() const {
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) {
        return static_cast<bool>(a);
    }));
}

void AnimationSystem::Animate(float deltaTime) {
    // The count is taken once, so an animator enabled by an event during the walk waits for the
    // next frame. Indexing rather than iterating matters too, since Add may reallocate the list.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].get();
        if (!a) {
            hasHoles_ = true;
            continue;
        }
        if (!a->isActiveAndEnabled() || a->isDestroying()) continue;
        a->Evaluate(a->isUnscaledTime ? Time::unscaledDeltaTime() : deltaTime);
    }
    Prune();
}

void AnimationSystem::Prune() {
    if (!hasHoles_) return;
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    hasHoles_ = false;
}

}  // namespace lf
