#pragma once

namespace lf {

// A per-scene service driven by the main loop at its own phases (physics,
// animation, drawing, sound, input). Every hook is optional.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Before the per-frame updates: input becomes pointer events here.
    virtual void BeforeUpdate() {}
    // One fixed step, after the components' physics-step hooks: simulate and
    // dispatch the contacts found.
    virtual void PhysicsStep(float step) { (void)step; }
    // After the per-frame updates and routines, before late updates.
    virtual void Animate(float deltaTime) { (void)deltaTime; }
    // After late updates: draw, mix.
    virtual void Present() {}
};

}  // namespace lf
