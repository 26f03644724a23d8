#pragma once
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMotion.h"

namespace lf {

class AnimatorParameters;

// Where one layer's state machine stands: the playing state, and during a
// transition the state it blends into.
struct StatePlayback {
    int state = -1;
    float normalizedTime = 0;  // not wrapped: 2.5 is halfway through the third loop
    float previousTime = 0;    // where the last step began
    bool isFresh = true;       // the next step includes its starting point
};

// An event a step passed: the clip and the index of the event in it.
struct PassedEvent {
    const AnimationClip* clip;
    size_t index;
};

// Runs one layer of a controller: picks transitions, advances state time and
// collects the events the playing clips passed. Transitions are chosen from
// the time reached by the previous step, then time moves on; a transition
// under way is not interrupted.
class AnimatorLayerPlayer {
public:
    void Reset(const AnimatorLayer& layer);
    void Play(int state, float normalizedTime);
    void CrossFade(int state, float seconds, float normalizedTime);
    void Step(float deltaTime, float animatorSpeed, AnimatorParameters& parameters, std::vector<PassedEvent>& events);

    const AnimatorLayer& layer() const { return *layer_; }
    const StatePlayback& current() const { return current_; }
    const StatePlayback& next() const { return next_; }
    bool isInTransition() const { return isInTransition_; }
    float transitionWeight() const;
    // The state's seconds per pass at speed 1 and its speed, for queries.
    float StateLength(int state, const AnimatorParameters& parameters) const;
    float StateSpeed(int state, const AnimatorParameters& parameters) const;
    bool IsStateLooping(int state, const AnimatorParameters& parameters) const;

    float weight = 0;

private:
    void CheckTransitions(AnimatorParameters& parameters);
    bool Holds(const AnimatorTransition& t, const AnimatorParameters& parameters) const;
    bool ExitTimeReached(float exitTime, const AnimatorParameters& parameters) const;
    void Start(const AnimatorTransition& t, AnimatorParameters& parameters);
    void Advance(StatePlayback& playback, float deltaTime, float animatorSpeed, const AnimatorParameters& parameters,
                 std::vector<PassedEvent>& events);
    void CollectEvents(const AnimationClip& clip, const StatePlayback& playback, bool isLooping,
                       std::vector<PassedEvent>& events) const;

    const AnimatorLayer* layer_ = nullptr;
    StatePlayback current_;
    StatePlayback next_;
    bool isInTransition_ = false;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    mutable std::vector<StateMotion::WeightedClip> motion_;
};

}  // namespace lf
