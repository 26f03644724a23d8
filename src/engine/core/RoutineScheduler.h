#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace lf {

class Component;

struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    Routine::Handle top;
    std::coroutine_handle<> resumePoint;
    WaitKind kind = WaitKind::None;
    float wakeTime = 0;
    int frameRequested = 0;
    std::function<bool()> until;
    bool running = false;
    bool stopped = false;
};

// Owns every running routine of a scene and resumes each at its wait's moment.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);

    void ResumeAfterFixedStep() { ResumeWhere(WaitKind::FixedStep); }
    void ResumeFrame();
    void ResumeEndOfFrame() { ResumeWhere(WaitKind::EndOfFrame); }

    // Routines still running (stopped ones may wait for the next sweep).
    size_t Count() const;

private:
    void Resume(RoutineState& state);
    void ResumeWhere(WaitKind kind);
    bool Due(const RoutineState& s) const;
    void Finish(RoutineState& state);
    void Sweep();

    std::vector<std::unique_ptr<RoutineState>> routines_;
    uint64_t nextId_ = 1;
    bool needsSweep_ = false;
};

}  // namespace lf
