#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace lf {

class Animator;
class Scene;

// Steps every enabled animator of a scene in the animation phase of the
// frame, in the order they were enabled, on scaled game time (or real time
// for animators that ask for it).
class AnimationSystem final : public Subsystem {
public:
    // The scene's animation system, made on first use.
    static AnimationSystem& Of(Scene& scene);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t animatorCount() const;

    void Animate(float deltaTime) override;

private:
    void Prune();

    std::vector<Ref<Animator>> animators_;
    bool hasHoles_ = false;
};

}  // namespace lf
