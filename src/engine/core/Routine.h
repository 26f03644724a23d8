#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace lf {

struct RoutineState;

// A timed routine: a coroutine that a component starts and that waits for
// frames, physics steps, the end of the frame or seconds of game time.
// A routine may co_await another routine; the caller resumes when it ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine runs it inside the caller's routine.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().state = parent.promise().state;
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, Frame, FixedStep, EndOfFrame, Seconds, SecondsRealtime, Until };

namespace detail {
void Suspend(Routine::Handle h, WaitKind kind, float seconds, std::function<bool()> until = {});
}

// Resumes in the next frame, after the per-frame updates.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::Frame, 0); }
    void await_resume() const noexcept {}
};
// Resumes after the next physics step (none runs while time stands still).
struct WaitFixed {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::FixedStep, 0); }
    void await_resume() const noexcept {}
};
// Resumes at the end of this frame, after late updates and drawing.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};
// Resumes once this many seconds of scaled game time have passed, and never
// in the frame it started.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};
// The same in unscaled time: goes on while the game is slowed or stopped.
struct WaitSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::SecondsRealtime, seconds); }
    void await_resume() const noexcept {}
};
// Checked once a frame; resumes in the first frame the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, WaitKind::Until, 0, condition); }
    void await_resume() const noexcept {}
};

}  // namespace lf
