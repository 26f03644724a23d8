#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace lf {

class Atmosphere;
class Camera;
class Light;
class Renderer;
class ParticleSystem;
class Scene;

// What a scene shows: its enabled cameras, lights, renderers and particle
// systems, in the order they were enabled. Drawing reads these lists; the
// animation phase of each frame simulates the particle systems here, after
// the frame's updates and routines, on scaled time.
class RenderWorld final : public Subsystem {
public:
    // The scene's render world, made on first use.
    static RenderWorld& For(Scene& scene);

    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    void Add(Atmosphere& a);
    void Remove(Atmosphere& a);

    std::vector<Camera*> cameras() const;
    std::vector<Light*> lights() const;
    std::vector<Renderer*> renderers() const;
    std::vector<ParticleSystem*> particleSystems() const;
    // The atmosphere that holds: the last one enabled; none without one.
    Atmosphere* atmosphere() const;

    void Animate(float deltaTime) override;

private:
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<ParticleSystem>> particleSystems_;
    std::vector<Ref<Atmosphere>> atmospheres_;
};

}  // namespace lf
