#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleColorOverLifetimeModule.h"
#include "engine/render/ParticleEmissionModule.h"
#include "engine/render/ParticleMainModule.h"
#include "engine/render/ParticleShapeModule.h"
#include "engine/render/ParticleTrailModule.h"

namespace lf {

enum class TypeParticleStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

// Particles simulated on the CPU in the scene's animation phase, on scaled
// time, drawing every random number from lf::Random so a seeded run repeats.
//
// States: stopped, playing, paused. Play starts a stopped system from the
// beginning of its cycle and resumes a paused one; a playing one goes on.
// Stop ends emission at once, and the particles already out live their
// lives (or vanish with StopEmittingAndClear). A system that does not loop
// stops emitting at the end of its duration and counts as playing until its
// last particle dies. Play, Stop, Pause and Clear act on the systems of the
// children too unless told otherwise. Deactivating the object clears it.
class ParticleSystem final : public Component {
public:
    LF_COMPONENT(ParticleSystem)

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleTrailModule trails;

    static constexpr float kGravity = 9.81f;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, TypeParticleStopBehavior behavior = TypeParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Births `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && isEmitting_; }
    // Playing, or particles still out.
    bool IsAlive() const { return state_ == State::Playing || !particles_.empty(); }
    float time() const { return time_; }  // seconds into the current cycle

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    Vec3 WorldPosition(const Particle& p) const;

    // One step of `deltaTime` seconds (before simulationSpeed); the scene's
    // RenderWorld calls it once a frame.
    void Simulate(float deltaTime);

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    static constexpr int kMaxCyclesPerStep = 64;

    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void PlaySelf();
    void UpdateParticles(float dt);
    void UpdateTrail(Particle& p) const;
    void RunEmission(float dt);
    // Emission over [from, to) of one cycle.
    void EmitSpan(float from, float to, float duration);
    int BurstCount(float from, float to, float duration) const;
    void EmitOne();
    Vec4 ColorAt(const Particle& p) const;

    void PlayOperation() { Play(); }
    void StopOperation() { Stop(); }
    void PauseOperation() { Pause(); }
    void ClearOperation() { Clear(); }

    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    bool isEmitting_ = false;
    float time_ = 0;
    float emitCarry_ = 0;  // the fraction of a particle the rate owes
};

}  // namespace lf
