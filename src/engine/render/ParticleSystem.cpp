/*
 * Runs a particle system's life on the CPU. Simulate scales the time step, ages and moves the live
 * particles, then lets RunEmission cut the step into spans of the cycle; EmitSpan adds burst and
 * rate counts, and EmitOne births each particle from the shape. state_ says whether the system
 * plays, while isEmitting_ can go false earlier, when a one-shot has ended its cycle but particles
 * remain. Positions and velocities are held in the simulation space, so WorldPosition must convert
 * local ones.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace lf {

void ParticleSystem::VisitFields(FieldVisitor& v) {
    v("main", main);
    v("emission", emission);
    v("shape", shape);
    v("colorOverLifetime", colorOverLifetime);
    v("trails", trails);
}

void ParticleSystem::VisitOperations(OperationVisitor& v) {
    // The wrappers take no arguments and use the defaults, so operations reach the children and
    // Stop lets live particles finish.
    v("Play", this, &ParticleSystem::PlayOperation);
    v("Stop", this, &ParticleSystem::StopOperation);
    v("Pause", this, &ParticleSystem::PauseOperation);
    v("Clear", this, &ParticleSystem::ClearOperation);
}

void ParticleSystem::OnEnable() {
    RenderWorld::For(gameObject().scene()).Add(*this);
    if (main.isPlayOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // time_ and emitCarry_ can stay, because PlaySelf resets them when starting from Stopped.
    state_ = State::Stopped;
    isEmitting_ = false;
    particles_.clear();
    if (auto* w = gameObject().scene().GetSubsystem<RenderWorld>()) w->Remove(*this);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>()) f(*ps);
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled()) return;
    if (state_ == State::Playing) return;
    // A paused system keeps its time and owed fraction. A one-shot paused after its emission ended
    // resumes at time_ == duration, gets an empty span and stops emitting again.
    if (state_ == State::Stopped) {
        time_ = 0;
        emitCarry_ = 0;
    }
    state_ = State::Playing;
    isEmitting_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, TypeParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        // This also unfreezes a paused system: Simulate skips only Paused, so particles left out
        // go on ageing.
        ps.state_ = State::Stopped;
        ps.isEmitting_ = false;
        if (behavior == TypeParticleStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A stopped system with particles still out can be frozen; an empty one stays stopped.
        if (ps.state_ == State::Playing || !ps.particles_.empty()) ps.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == TypeSimulationSpace::World) return p.position;
    return transform().TransformPoint(p.position);
}

Vec4 ParticleSystem::ColorAt(const Particle& p) const {
    if (!colorOverLifetime.isEnabled) return p.startColor;
    return p.startColor * colorOverLifetime.color.Evaluate(p.normalizedAge());
}

void ParticleSystem::EmitOne() {
    // Both refusals come before shape.Sample, so a particle that is not born uses up no random
    // numbers.
    if (particleCount() >= main.maxParticles) return;
    if (!(main.startLifetime > 0)) return;  // it would die the moment it is born
    Vec3 point, direction;
    shape.Sample(point, direction);
    Particle p;
    if (main.simulationSpace == TypeSimulationSpace::World) {
        point = transform().TransformPoint(point);
        direction = transform().TransformDirection(direction);
    }
    p.position = point;
    p.velocity = direction * main.startSpeed;
    p.startLifetime = p.remainingLifetime = main.startLifetime;
    p.startSize = p.size = main.startSize;
    p.startColor = main.startColor;
    p.color = ColorAt(p);
    if (trails.isEnabled) p.trail.push_back({p.position, 0});
    particles_.push_back(std::move(p));
}

void ParticleSystem::UpdateTrail(Particle& p) const {
    const float age = p.age();
    // A new point is laid only after enough movement, or when the trail has emptied.
    if (p.trail.empty() || glm::distance(p.trail.back().position, p.position) >= trails.minVertexDistance) {
        p.trail.push_back({p.position, age});
    }
    // The trail's lifetime is a share of the particle's: 0.2 of a 5 second life keeps points for 1
    // second.
    const float keep = trails.lifetime * p.startLifetime;
    std::erase_if(p.trail, [&](const ParticleTrailPoint& t) { return age - t.age > keep; });
}

void ParticleSystem::UpdateParticles(float dt) {
    Vec3 gravity(0, -kGravity * main.gravityModifier, 0);
    // Local velocities are in the object's frame, so world-down is turned into it to keep gravity
    // pointing down when the object is rotated.
    if (main.simulationSpace == TypeSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        // Velocity is updated before position, so the step already moves with the new speed.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.color = ColorAt(p);
        if (trails.isEnabled) UpdateTrail(p);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

// Counts the burst particles due in [from, to). The open end makes a burst on a boundary fire
// once, in the later span. A burst at 0.5 repeated 3 times every 0.25 falls at 0.5, 0.75 and 1.0,
// so the span [0.5, 1.0) holds two.
int ParticleSystem::BurstCount(float from, float to, float duration) const {
    int total = 0;
    for (const ParticleBurst& b : emission.bursts) {
        // The floor keeps the interval positive; with cycleCount 0 the loop ends only because the
        // time grows past the span.
        const float interval = std::max(b.repeatInterval, ParticleBurst::kMinInterval);
        for (int c = 0; b.cycleCount == 0 || c < b.cycleCount; ++c) {
            const float at = b.time + static_cast<float>(c) * interval;
            if (at >= to || at >= duration) break;
            if (at < from) continue;
            // Certain bursts draw nothing, so adding one leaves the others' numbers alone.
            if (b.probability < 1 && Random::value() > b.probability) continue;
            total += std::max(b.count, 0);
        }
    }
    return total;
}

void ParticleSystem::EmitSpan(float from, float to, float duration) {
    if (!emission.isEnabled) return;
    int count = BurstCount(from, to, duration);
    // At 10 per second and steps of 0.016, each step owes 0.16; the seventh reaches 1.12, births
    // one and carries 0.12 on. Without the carry, short steps would never birth any.
    emitCarry_ += std::max(emission.rateOverTime, 0.0f) * (to - from);
    const float whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    count += static_cast<int>(whole);
    Emit(count);
}

void ParticleSystem::RunEmission(float dt) {
    if (!isEmitting_) return;
    const float duration = std::max(main.duration, ParticleMainModule::kMinDuration);
    float from = time_, to = time_ + dt;
    // Each finished cycle is emitted to its end and the rest wraps. With duration 5, time 4.9 and
    // a step of 0.3, this emits [4.9, 5) and then leaves [0, 0.2) for below. The cycle limit
    // bounds the work of a huge step.
    for (int cycles = 0; to >= duration && main.isLooping && cycles < kMaxCyclesPerStep; ++cycles) {
        EmitSpan(from, duration, duration);
        from = 0;
        to -= duration;
    }
    if (!main.isLooping && to >= duration) {
        EmitSpan(from, duration, duration);
        // A one-shot rests at the end of its cycle; Simulate marks it stopped once its particles
        // are gone.
        time_ = duration;
        isEmitting_ = false;
        return;
    }
    // Matters when the cycle limit was hit: the time beyond one more cycle is dropped.
    to = std::min(to, duration);
    EmitSpan(from, to, duration);
    time_ = to;
}

void ParticleSystem::Simulate(float deltaTime) {
    if (state_ == State::Paused) return;
    const float dt = deltaTime * std::max(main.simulationSpeed, 0.0f);
    // Catches zero, negative and NaN steps alike.
    if (!(dt > 0)) return;
    // Existing particles move before new ones are born, so a newborn stays at its birth point
    // until the next step.
    UpdateParticles(dt);
    if (state_ == State::Playing) {
        RunEmission(dt);
        if (!isEmitting_ && particles_.empty()) state_ = State::Stopped;
    }
}

}  // namespace lf
