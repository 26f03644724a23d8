/*
 * Runs coroutine routines in steps, each from one wait to the next. Start runs the first step
 * before it returns; after that, the wait that Suspend stored in the shared RoutineState decides
 * which pass goes on with it, ResumeFrame or ResumeWhere. Both go through Resume, which hands an
 * ended or stopped routine to Finish. Finish frees the coroutine at once but leaves its state in
 * the list until Sweep runs after a pass, so indices stay valid while a pass walks them.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace lf {

// A routine awaited by another jumps straight back into its caller. The outermost one has no
// continuation, so the no-op handle returns control to the resume() call in Resume, which then
// sees it as done.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    return std::noop_coroutine();
}

void detail::Suspend(Routine::Handle h, WaitKind kind, float seconds, std::function<bool()> until) {
    RoutineState* s = h.promise().state;
    assert(s && "a routine waits only once started by StartRoutine");
    // With nested routines h is the innermost one, which is where the next step must go on, while
    // top stays the outermost.
    s->resumePoint = h;
    s->kind = kind;
    s->frameRequested = Time::frameCount();
    s->until = std::move(until);
    // At time 2.0 a wait of 0.5 gives a wakeTime of 2.5, and the routine resumes in the first
    // later frame whose time is at least that.
    if (kind == WaitKind::Seconds) s->wakeTime = Time::time() + seconds;
    if (kind == WaitKind::SecondsRealtime) s->wakeTime = Time::unscaledTime() + seconds;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : routines_) {
        if (s->top) s->top.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    if (owner.isDestroying() || !owner.gameObject().activeInHierarchy()) {
        // As deactivation ends routines, an inactive owner cannot start one.
        Log::Warn("routine not started: {} on '{}' is inactive", owner.TypeName(), owner.name());
        // Release gave up ownership, so the coroutine must be freed by hand here.
        h.destroy();
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->owner = &owner;
    state->ownerRef = &owner;
    state->top = h;
    state->resumePoint = h;
    h.promise().state = state.get();
    ++owner.routineCount_;
    // The state lives on the heap, so this reference holds even if the first step starts more
    // routines and the list reallocates.
    RoutineState& s = *state;
    routines_.push_back(std::move(state));
    RoutineHandle handle{s.id};
    Resume(s);
    return handle;
}

void RoutineScheduler::Resume(RoutineState& s) {
    // The old wait is cleared before the step, because the step may store its next wait through
    // Suspend and clearing afterwards would wipe it.
    s.kind = WaitKind::None;
    s.until = nullptr;
    s.running = true;
    s.resumePoint.resume();
    s.running = false;
    if (s.stopped || s.top.done()) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (!s.top) return;
    s.stopped = true;
    // Destroying the outermost frame also destroys the awaited routines held inside it.
    s.top.destroy();
    s.top = {};
    // The raw owner pointer is followed only while the Ref still resolves, as the component may be
    // gone.
    if (s.ownerRef) --s.owner->routineCount_;
    needsSweep_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& s : routines_) {
        // Ids count up and are not reused, so the handle of an ended routine matches nothing.
        if (s->id != handle.id || !s->top) continue;
        // A coroutine must not be destroyed while it is executing, so one that stops itself is
        // only marked and Resume finishes it.
        if (s->running) {
            s->stopped = true;  // ends when its current step returns
        } else {
            Finish(*s);
        }
        return;
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& s : routines_) {
        if (s->owner != &owner || !s->top) continue;
        if (s->running) {
            s->stopped = true;
        } else {
            Finish(*s);
        }
    }
}

bool RoutineScheduler::Due(const RoutineState& s) const {
    switch (s.kind) {
        case WaitKind::Frame:
            return Time::frameCount() > s.frameRequested;
        case WaitKind::Seconds:
            return Time::frameCount() > s.frameRequested && Time::time() >= s.wakeTime;
        case WaitKind::SecondsRealtime:
            return Time::frameCount() > s.frameRequested && Time::unscaledTime() >= s.wakeTime;
        case WaitKind::Until:
            return Time::frameCount() > s.frameRequested && s.until && s.until();
        // Waits for a physics step or the end of the frame are never due here; ResumeWhere picks
        // them by kind.
        default:
            return false;
    }
}

void RoutineScheduler::ResumeFrame() {
    // Routines started during the pass lie beyond n; Start has already run their first step.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (!s.top || s.running || !Due(s)) continue;
        if (!s.ownerRef) {
            Finish(s);
            continue;
        }
        Resume(s);
    }
    Sweep();
}

void RoutineScheduler::ResumeWhere(WaitKind kind) {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (!s.top || s.running || s.kind != kind) continue;
        if (!s.ownerRef) {
            Finish(s);
            continue;
        }
        Resume(s);
    }
    Sweep();
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return static_cast<bool>(s->top); }));
}

void RoutineScheduler::Sweep() {
    if (!needsSweep_) return;
    // A routine still on the call stack keeps its state until it returns.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& s) { return !s->top && !s->running; }),
                    routines_.end());
    needsSweep_ = std::any_of(routines_.begin(), routines_.end(), [](const auto& s) { return !s->top; });
}

}  // namespace lf
