/*
 * Plays one layer's state machine: it advances the current state, starts transitions and collects
 * the clip events passed on the way. Reset must come first, as it sets the layer that the other
 * methods read. Each Step looks for a transition unless one is running, then advances the current
 * state and, during a fade, the next one, which takes over when the fade ends. Times are
 * normalised and keep counting past 1, so the whole part is the number of loops played. motion_ is
 * scratch space, refilled for whichever state is being asked about.
 */
#include "engine/anim/AnimatorLayerPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorParameters.h"

namespace lf {

namespace {

// So many loops in one step only come from a stall; their events are not replayed.
constexpr int kMaxLoopsPerStep = 64;

// Tests whether the last step passed x. The start of the step is left out and its end included, so
// an event on the border of two steps fires once. Going from 0.2 to 0.5 passes 0.5 but not 0.2; a
// fresh state also passes its exact start time.
bool Passed(float x, const StatePlayback& p) {
    const float from = p.previousTime;
    const float to = p.normalizedTime;
    if (p.isFresh && x == from) return true;
    if (to >= from) return x > from && x <= to;
    return x < from && x >= to;
}

}  // namespace

void AnimatorLayerPlayer::Reset(const AnimatorLayer& layer) {
    // Only the address is kept, so the layer must outlive this player or be replaced by another
    // Reset.
    layer_ = &layer;
    weight = layer.defaultWeight;
    Play(layer.defaultState, 0);
}

void AnimatorLayerPlayer::Play(int state, float normalizedTime) {
    current_ = StatePlayback{state, normalizedTime, normalizedTime, true};
    isInTransition_ = false;
}

void AnimatorLayerPlayer::CrossFade(int state, float seconds, float normalizedTime) {
    // A fade without length would divide by zero as a weight, so it becomes a plain switch.
    if (seconds <= 0) return Play(state, normalizedTime);
    // current_ keeps playing during the fade. A call in the middle of one replaces next_ and
    // starts the fade over.
    next_ = StatePlayback{state, normalizedTime, normalizedTime, true};
    isInTransition_ = true;
    transitionElapsed_ = 0;
    transitionDuration_ = seconds;
}

float AnimatorLayerPlayer::transitionWeight() const {
    if (!isInTransition_ || transitionDuration_ <= 0) return 0;
    return std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f);
}

float AnimatorLayerPlayer::StateLength(int state, const AnimatorParameters& parameters) const {
    StateMotion::Weigh(layer_->states[static_cast<size_t>(state)], parameters, motion_);
    return StateMotion::Length(motion_);
}

float AnimatorLayerPlayer::StateSpeed(int state, const AnimatorParameters& parameters) const {
    const AnimatorState& s = layer_->states[static_cast<size_t>(state)];
    return s.speed * (s.speedParameter >= 0 ? parameters.Number(s.speedParameter) : 1.0f);
}

bool AnimatorLayerPlayer::IsStateLooping(int state, const AnimatorParameters& parameters) const {
    StateMotion::Weigh(layer_->states[static_cast<size_t>(state)], parameters, motion_);
    return StateMotion::IsLooping(motion_);
}

void AnimatorLayerPlayer::Step(float deltaTime, float animatorSpeed, AnimatorParameters& parameters,
                               std::vector<PassedEvent>& events) {
    if (!layer_) return;
    // Checked before advancing, so exit times are tested against the interval covered by the
    // previous step. A transition started here already advances in this step.
    if (!isInTransition_) CheckTransitions(parameters);
    Advance(current_, deltaTime, animatorSpeed, parameters, events);
    if (!isInTransition_) return;
    Advance(next_, deltaTime, animatorSpeed, parameters, events);
    // The absolute speed lets a fade finish when the animator plays backwards; at speed 0 it
    // stands still.
    transitionElapsed_ += deltaTime * std::abs(animatorSpeed);
    if (transitionElapsed_ < transitionDuration_) return;
    // The new state keeps its times, so playback and exit times carry on without a jump.
    current_ = next_;
    isInTransition_ = false;
}

void AnimatorLayerPlayer::CheckTransitions(AnimatorParameters& parameters) {
    for (const AnimatorTransition& t : layer_->anyStateTransitions) {
        if (t.destination == current_.state && !t.canTransitionToSelf) continue;
        if (Holds(t, parameters)) return Start(t, parameters);
    }
    for (const AnimatorTransition& t : layer_->states[static_cast<size_t>(current_.state)].transitions) {
        if (Holds(t, parameters)) return Start(t, parameters);
    }
}

bool AnimatorLayerPlayer::Holds(const AnimatorTransition& t, const AnimatorParameters& parameters) const {
    // The exit time and all conditions must hold together. Triggers are only looked at here and
    // cleared in Start, so a transition that fails on another condition does not use one up.
    if (t.hasExitTime && !ExitTimeReached(t.exitTime, parameters)) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const float n = parameters.Number(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case TypeCondition::If:
                ok = parameters.Flag(c.parameter);
                break;
            case TypeCondition::IfNot:
                ok = !parameters.Flag(c.parameter);
                break;
            case TypeCondition::Greater:
                ok = n > c.threshold;
                break;
            case TypeCondition::Less:
                ok = n < c.threshold;
                break;
            case TypeCondition::Equals:
                ok = n == c.threshold;
                break;
            case TypeCondition::NotEqual:
                ok = n != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// A state that plays once may leave any time after its exit time; a looping
// one at the moment each loop passes it (once only for exit times past 1).
bool AnimatorLayerPlayer::ExitTimeReached(float exitTime, const AnimatorParameters& parameters) const {
    const float n = current_.normalizedTime;
    if (!IsStateLooping(current_.state, parameters)) return n >= exitTime;
    const float prev = current_.previousTime;
    if (exitTime >= 1) return prev < exitTime && exitTime <= n;
    // Compares the loops completed relative to the exit time. For 0.75, a step from 1.7 to 1.8
    // goes from floor(0.95) = 0 to floor(1.05) = 1 and fires; the next step starts at 1 and does
    // not.
    return std::floor(n - exitTime) > std::floor(prev - exitTime);
}

void AnimatorLayerPlayer::Start(const AnimatorTransition& t, AnimatorParameters& parameters) {
    for (const AnimatorCondition& c : t.conditions) parameters.ClearTrigger(c.parameter);
    // Worked out before CrossFade, which may replace current_. A duration of 0.25 on a state 2
    // seconds long gives 0.5 seconds.
    const float seconds = t.isFixedDuration ? t.duration : t.duration * StateLength(current_.state, parameters);
    CrossFade(t.destination, seconds, t.offset);
}

void AnimatorLayerPlayer::Advance(StatePlayback& playback, float deltaTime, float animatorSpeed,
                                  const AnimatorParameters& parameters, std::vector<PassedEvent>& events) {
    StateMotion::Weigh(layer_->states[static_cast<size_t>(playback.state)], parameters, motion_);
    const float length = StateMotion::Length(motion_);
    // StateSpeed leaves motion_ alone, so the weights from above still serve the event lookup
    // below.
    const float speed = StateSpeed(playback.state, parameters) * animatorSpeed;
    playback.previousTime = playback.normalizedTime;
    playback.normalizedTime += deltaTime * speed / length;
    if (const AnimationClip* clip = StateMotion::EventClip(motion_); clip && !clip->events.empty()) {
        CollectEvents(*clip, playback, StateMotion::IsLooping(motion_), events);
    }
    // Cleared only after the events are collected, so that one at the start time fires in the
    // first step and not again.
    playback.isFresh = false;
}

void AnimatorLayerPlayer::CollectEvents(const AnimationClip& clip, const StatePlayback& playback, bool isLooping,
                                        std::vector<PassedEvent>& events) const {
    const float lo = std::min(playback.previousTime, playback.normalizedTime);
    const float hi = std::max(playback.previousTime, playback.normalizedTime);
    const bool isForward = playback.normalizedTime >= playback.previousTime;
    int firstLoop = 0;
    int lastLoop = 0;
    if (isLooping) {
        firstLoop = static_cast<int>(std::floor(lo));
        lastLoop = std::min(static_cast<int>(std::floor(hi)), firstLoop + kMaxLoopsPerStep);
    }
    for (int i = 0; i <= lastLoop - firstLoop; ++i) {
        // Backwards play visits loops and events in reverse, so events come out in the order they
        // were passed. Looping from 0.9 to 2.1 with an event halfway tries 0.5, 1.5 and 2.5, and
        // only 1.5 is reported.
        const int loop = isForward ? firstLoop + i : lastLoop - i;
        for (size_t k = 0; k < clip.events.size(); ++k) {
            const size_t e = isForward ? k : clip.events.size() - 1 - k;
            const float x = static_cast<float>(loop) + clip.events[e].time / clip.duration();
            if (Passed(x, playback)) events.push_back({&clip, e});
        }
    }
}

}  // namespace lf
