#pragma once
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorLayerPlayer.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/IkChain.h"
#include "engine/anim/TwoBoneIk.h"
#include "engine/core/Component.h"

namespace lf {

enum class TypeIkGoal { LeftHand = 0, RightHand = 1 };

// Plays a controller on its object and the objects below it. Each frame, in
// the animation phase (after the updates and routines, before the late
// updates), it picks transitions, advances time, writes the blended pose,
// runs the IK pass and then calls the events its clips passed.
class Animator : public Component {
public:
    LF_COMPONENT(Animator)

    Asset<AnimatorController> controller;
    float speed = 1;
    bool isUnscaledTime = false;  // keeps playing while the game is paused (UI)
    IkChain leftHandIk;
    IkChain rightHandIk;

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Parameters. A name the controller lacks is refused with a warning.
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state at once, from `normalizedTime`. Layer -1 takes the
    // first layer holding a state of that name.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float normalizedTime = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    int layerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Hand goals for this frame's IK pass, in world space.
    void SetIKPosition(TypeIkGoal goal, const Vec3& position);
    void SetIKRotation(TypeIkGoal goal, const Quat& rotation);
    void SetIKPositionWeight(TypeIkGoal goal, float weight);
    void SetIKRotationWeight(TypeIkGoal goal, float weight);
    Vec3 GetIKPosition(TypeIkGoal goal) const;
    Quat GetIKRotation(TypeIkGoal goal) const;
    float GetIKPositionWeight(TypeIkGoal goal) const;
    float GetIKRotationWeight(TypeIkGoal goal) const;

    // One animation step of `deltaTime` seconds; the animation system calls
    // it every frame, tests and tools may call it directly.
    void Evaluate(float deltaTime);
    // Finds the animated objects again (after the tree below changed).
    void Rebind();
    bool isInitialized() const { return bound_ != nullptr; }

private:
    // The shapes content can call (an event hook or an animation event).
    void SetTriggerByName(std::string name);
    void ResetTriggerByName(std::string name);
    void PlayByName(std::string stateName);
    bool EnsureBound() const;
    void Bind();
    void BindTracks();
    const AnimatorLayerPlayer* Player(int layer) const;
    int LayerOfState(std::string_view stateName, int layer) const;
    AnimatorStateInfo Info(int layer, const StatePlayback& playback) const;
    void WritePose();
    void RunIk();
    void FireEvents();
    void WarnOnce(const std::string& what) const;

    const AnimatorController* bound_ = nullptr;
    std::shared_ptr<AnimatorController> keep_;  // the bound controller outlives a field change
    AnimatorParameters parameters_;
    std::vector<AnimatorLayerPlayer> players_;
    AnimatorPose pose_;
    std::array<TwoBoneIk::Goal, 2> ikGoals_{};
    std::vector<PassedEvent> events_;
    std::vector<StateMotion::WeightedClip> motionA_;
    std::vector<StateMotion::WeightedClip> motionB_;
    bool isRegistered_ = false;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace lf
