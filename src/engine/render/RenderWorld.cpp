/*
 * Holds a scene's drawable things in one list per kind, as Refs that can turn null when their
 * object is gone. Add and Remove change the lists, the getters hand out fresh vectors of the
 * objects still alive, and Animate steps the particle systems. The lists keep the order of adding,
 * which decides the atmosphere in force.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Scene.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace lf {

namespace {
// Adding an item twice has no effect: it stays in the list once, at its first place.
template <class T>
void AddTo(std::vector<Ref<T>>& list, T& item) {
    for (auto& r : list) {
        if (r.get() == &item) return;
    }
    list.emplace_back(&item);
}

// Also sweeps out Refs whose object is gone, so dead entries last only until the next removal from
// the same list.
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}

// The raw pointers are a snapshot: callers should use them at once and not keep them, since
// nothing here holds the objects alive.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (auto& r : list) {
        if (T* t = r.get()) out.push_back(t);
    }
    return out;
}
}  // namespace

void RenderWorld::Add(Camera& c) { AddTo(cameras_, c); }
void RenderWorld::Remove(Camera& c) { RemoveFrom(cameras_, c); }
void RenderWorld::Add(Light& l) { AddTo(lights_, l); }
void RenderWorld::Remove(Light& l) { RemoveFrom(lights_, l); }
void RenderWorld::Add(Renderer& r) { AddTo(renderers_, r); }
void RenderWorld::Remove(Renderer& r) { RemoveFrom(renderers_, r); }
void RenderWorld::Add(ParticleSystem& p) { AddTo(particleSystems_, p); }
void RenderWorld::Remove(ParticleSystem& p) { RemoveFrom(particleSystems_, p); }
void RenderWorld::Add(Atmosphere& a) { AddTo(atmospheres_, a); }
void RenderWorld::Remove(Atmosphere& a) { RemoveFrom(atmospheres_, a); }

// When the last one is removed, the one added before it takes over again.
Atmosphere* RenderWorld::atmosphere() const {
    const auto live = Live(atmospheres_);
    return live.empty() ? nullptr : live.back();
}

std::vector<Camera*> RenderWorld::cameras() const { return Live(cameras_); }
std::vector<Light*> RenderWorld::lights() const { return Live(lights_); }
std::vector<Renderer*> RenderWorld::renderers() const { return Live(renderers_); }
std::vector<ParticleSystem*> RenderWorld::particleSystems() const { return Live(particleSystems_); }

RenderWorld& RenderWorld::For(Scene& scene) {
    if (auto* w = scene.GetSubsystem<RenderWorld>()) return *w;
    return scene.AddSubsystem<RenderWorld>();
}

void RenderWorld::Animate(float deltaTime) {
    // A copy: a system's step may enable or disable others.
    const auto systems = particleSystems_;
    // Each Ref is tested on its own turn, as an earlier step may have destroyed its object. A
    // system added during the loop waits for the next call; one removed but still alive is
    // simulated this time.
    for (const Ref<ParticleSystem>& r : systems) {
        if (ParticleSystem* ps = r.get()) ps->Simulate(deltaTime);
    }
}

}  // namespace lf
