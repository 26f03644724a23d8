/*
 * Runs a controller on a game object: it binds the controller on first use, steps one player per
 * layer, and turns their states into a pose, an IK pass and event calls. Public calls that need
 * the controller go through EnsureBound, so they work before the first frame and notice a swapped
 * controller. Evaluate drives the frame in a fixed order, passing the events gathered by the
 * players through to FireEvents at the end. Parameters are shared by all layers, while IK goals
 * are kept apart from the controller and can be set without one.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorIkHandler.h"
#include "engine/anim/OperationCall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace lf {

void Animator::VisitFields(FieldVisitor& v) {
    v("controller", controller);
    v("speed", speed);
    v("isUnscaledTime", isUnscaledTime);
    v("leftHandIk", leftHandIk);
    v("rightHandIk", rightHandIk);
}

void Animator::VisitOperations(OperationVisitor& v) {
    v("SetTrigger", this, &Animator::SetTriggerByName);
    v("ResetTrigger", this, &Animator::ResetTriggerByName);
    v("Play", this, &Animator::PlayByName);
    v("Rebind", this, &Animator::Rebind);
}

void Animator::SetTriggerByName(std::string name) { SetTrigger(name); }
void Animator::ResetTriggerByName(std::string name) { ResetTrigger(name); }
// Takes the defaults of Play: the first layer holding the state, from its start.
void Animator::PlayByName(std::string stateName) { Play(stateName); }

void Animator::OnEnable() {
    if (isRegistered_) return;
    AnimationSystem::Of(gameObject().scene()).Add(*this);
    isRegistered_ = true;
}

void Animator::OnDisable() {
    if (!isRegistered_) return;
    AnimationSystem::Of(gameObject().scene()).Remove(*this);
    isRegistered_ = false;
}

void Animator::WarnOnce(const std::string& what) const {
    // Keyed by the whole message, so a problem met every frame is logged once per animator, while
    // a different state or event name still gets its own line.
    if (warned_.count(what)) return;
    warned_.insert(what);
    Log::Warn("animator on '{}': {}", gameObject().Path(), what);
}

// The controller field may be set or swapped at any time; the next use binds it.
bool Animator::EnsureBound() const {
    // Comparing pointers catches a swapped controller. A field that was cleared after binding also
    // fails here and counts as having no controller, even though keep_ still holds the old one.
    if (bound_ && bound_ == controller.get()) return true;
    if (!controller) {
        WarnOnce("no controller");
        return false;
    }
    // Const getters may be the first use, so binding has to be possible from them as well.
    const_cast<Animator*>(this)->Bind();
    return true;
}

void Animator::Bind() {
    // Ownership is taken before the raw pointer. Replacing keep_ may free the previous controller,
    // so the parameters, players and tracks are all set up again from the new one before anything
    // else runs. A swap therefore loses the parameter values and the playing states.
    keep_ = controller.shared();
    bound_ = keep_.get();
    parameters_.Reset(*bound_, gameObject().Path());
    players_.assign(bound_->layers.size(), {});
    for (size_t i = 0; i < players_.size(); ++i) players_[i].Reset(bound_->layers[i]);
    BindTracks();
}

// Covers the clips of every state, not just the playing ones, so a transition needs no binding of
// its own. It starts by clearing the pose, which lets Rebind call it again while the players keep
// their states and times.
void Animator::BindTracks() {
    pose_.Clear();
    pose_.SetLayerCount(bound_->layers.size());
    const std::string owner = gameObject().Path();
    for (size_t layer = 0; layer < bound_->layers.size(); ++layer) {
        for (const AnimatorState& state : bound_->layers[layer].states) {
            std::vector<const AnimationClip*> clips;
            StateMotion::Clips(state, clips);
            for (const AnimationClip* clip : clips) pose_.AddClip(*clip, layer, transform(), owner);
        }
    }
    for (IkChain* chain : {&leftHandIk, &rightHandIk}) {
        // The bones are dereferenced below, so a chain with a missing one is skipped. A chain
        // completed later is added by the next Rebind.
        if (!chain->isComplete()) continue;
        pose_.AddBone(*chain->upperT);
        pose_.AddBone(*chain->lowerT);
        pose_.AddBone(*chain->endT);
    }
}

void Animator::Rebind() {
    if (!EnsureBound()) return;
    BindTracks();
}

void Animator::SetBool(std::string_view name, bool value) {
    if (EnsureBound()) parameters_.SetBool(name, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    if (EnsureBound()) parameters_.SetInteger(name, value);
}
void Animator::SetFloat(std::string_view name, float value) {
    if (EnsureBound()) parameters_.SetFloat(name, value);
}
void Animator::SetTrigger(std::string_view name) {
    if (EnsureBound()) parameters_.SetTrigger(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    if (EnsureBound()) parameters_.SetTrigger(name, false);
}
bool Animator::GetBool(std::string_view name) const { return EnsureBound() && parameters_.GetBool(name); }
int Animator::GetInteger(std::string_view name) const { return EnsureBound() ? parameters_.GetInteger(name) : 0; }
float Animator::GetFloat(std::string_view name) const { return EnsureBound() ? parameters_.GetFloat(name) : 0.0f; }
bool Animator::HasParameter(std::string_view name) const { return EnsureBound() && parameters_.Has(name); }

int Animator::LayerOfState(std::string_view stateName, int layer) const {
    // An explicit layer is not searched past: the result is that layer or -1. A negative one takes
    // the first match in layer order. The controller must already be bound.
    if (layer >= 0) return bound_->FindState(layer, stateName) >= 0 ? layer : -1;
    for (int i = 0; i < static_cast<int>(bound_->layers.size()); ++i) {
        if (bound_->FindState(i, stateName) >= 0) return i;
    }
    return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // A jump is a cross-fade of zero seconds.
    CrossFadeInFixedTime(stateName, 0, layer, normalizedTime);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float normalizedTime) {
    if (!EnsureBound()) return;
    const int l = LayerOfState(stateName, layer);
    if (l < 0) {
        WarnOnce("no state '" + std::string(stateName) + "' to play");
        return;
    }
    players_[static_cast<size_t>(l)].CrossFade(bound_->FindState(l, stateName), seconds, normalizedTime);
}

const AnimatorLayerPlayer* Animator::Player(int layer) const {
    // The shared gate for layer queries: an unbound animator or a layer out of range gives null,
    // which the callers turn into an empty info, false or 0.
    if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(players_.size())) return nullptr;
    return &players_[static_cast<size_t>(layer)];
}

AnimatorStateInfo Animator::Info(int layer, const StatePlayback& playback) const {
    // Expects a checked layer and a playback whose state is a valid index, which is why the next
    // state is asked for only during a transition.
    const AnimatorLayerPlayer& p = players_[static_cast<size_t>(layer)];
    AnimatorStateInfo info;
    info.state = playback.state;
    info.name = p.layer().states[static_cast<size_t>(playback.state)].name;
    info.normalizedTime = playback.normalizedTime;
    info.length = p.StateLength(playback.state, parameters_);
    info.speed = p.StateSpeed(playback.state, parameters_);
    info.isLooping = p.IsStateLooping(playback.state, parameters_);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const AnimatorLayerPlayer* p = Player(layer);
    return p ? Info(layer, p->current()) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const AnimatorLayerPlayer* p = Player(layer);
    return p && p->isInTransition() ? Info(layer, p->next()) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    const AnimatorLayerPlayer* p = Player(layer);
    return p && p->isInTransition();
}

int Animator::layerCount() const { return EnsureBound() ? static_cast<int>(players_.size()) : 0; }

int Animator::GetLayerIndex(std::string_view layerName) const {
    return EnsureBound() ? bound_->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    const AnimatorLayerPlayer* p = Player(layer);
    return p ? p->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Serves as both the binding and the range check. The weight of layer 0 is stored and can be
    // read back, but WritePose uses 1 in its place.
    if (!Player(layer)) return;
    players_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKPosition(TypeIkGoal goal, const Vec3& position) { ikGoals_[static_cast<size_t>(goal)].position = position; }
void Animator::SetIKRotation(TypeIkGoal goal, const Quat& rotation) { ikGoals_[static_cast<size_t>(goal)].rotation = rotation; }
void Animator::SetIKPositionWeight(TypeIkGoal goal, float weight) {
    ikGoals_[static_cast<size_t>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(TypeIkGoal goal, float weight) {
    ikGoals_[static_cast<size_t>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
Vec3 Animator::GetIKPosition(TypeIkGoal goal) const { return ikGoals_[static_cast<size_t>(goal)].position; }
Quat Animator::GetIKRotation(TypeIkGoal goal) const { return ikGoals_[static_cast<size_t>(goal)].rotation; }
float Animator::GetIKPositionWeight(TypeIkGoal goal) const { return ikGoals_[static_cast<size_t>(goal)].positionWeight; }
float Animator::GetIKRotationWeight(TypeIkGoal goal) const { return ikGoals_[static_cast<size_t>(goal)].rotationWeight; }

void Animator::Evaluate(float deltaTime) {
    if (!EnsureBound()) return;
    // The order matters. Events are collected while the players step but held back; the pose is
    // written before IK so that the solver starts from the animated bones; events come last, so
    // their receivers see the finished pose.
    events_.clear();
    for (AnimatorLayerPlayer& p : players_) p.Step(deltaTime, speed, parameters_, events_);
    WritePose();
    RunIk();
    FireEvents();
}

void Animator::WritePose() {
    pose_.Begin();
    for (size_t i = 0; i < players_.size(); ++i) {
        const AnimatorLayerPlayer& p = players_[i];
        const AnimatorLayer& layer = p.layer();
        StateMotion::Weigh(layer.states[static_cast<size_t>(p.current().state)], parameters_, motionA_);
        // The list is reused between layers, so without this a layer outside a transition would
        // blend in the clips left by the one before it.
        motionB_.clear();
        if (p.isInTransition()) StateMotion::Weigh(layer.states[static_cast<size_t>(p.next().state)], parameters_, motionB_);
        // The first layer is the base of the pose: its weight does not fade it.
        const float weight = i == 0 ? 1.0f : p.weight;
        pose_.ApplyLayer(i, weight, motionA_, p.current().normalizedTime, motionB_, p.next().normalizedTime,
                         p.transitionWeight());
    }
    pose_.Write();
}

void Animator::RunIk() {
    for (size_t i = 0; i < players_.size(); ++i) {
        // Handlers run once per IK layer, but the chains are solved once, after all of them. When
        // two layers set the same goal, the later one wins.
        if (!bound_->layers[i].isIkPass) continue;
        for (const auto& c : gameObject().components()) {
            if (auto* h = dynamic_cast<AnimatorIkHandler*>(c.get()); h && !c->isDestroying()) h->OnAnimatorIk(static_cast<int>(i));
        }
    }
    // Indexed by the values of TypeIkGoal, so the order here must match that enum.
    const IkChain* chains[] = {&leftHandIk, &rightHandIk};
    for (size_t g = 0; g < ikGoals_.size(); ++g) {
        TwoBoneIk::Goal& goal = ikGoals_[g];
        const IkChain& chain = *chains[g];
        if (chain.isComplete() && (goal.positionWeight > 0 || goal.rotationWeight > 0)) {
            TwoBoneIk::Solve(*chain.upperT, *chain.lowerT, *chain.endT, goal);
        }
        // Weights last for one step, so a handler has to set them every frame to keep a hand in
        // place. Positions and rotations stay until they are set again.
        goal.positionWeight = 0;
        goal.rotationWeight = 0;
    }
}

// Events reach every component of the animated object that declares the
// operation, as the clip's author expects of a named call.
void Animator::FireEvents() {
    if (events_.empty()) return;
    // A called operation may step this animator again, which clears events_, so the walk uses a
    // copy.
    const std::vector<PassedEvent> events = events_;
    std::vector<Ref<Component>> receivers;
    // The receivers are fixed before the first call, and each is checked again before use, since
    // an operation may add or destroy components.
    for (const auto& c : gameObject().components()) receivers.emplace_back(c.get());
    for (const PassedEvent& e : events) {
        const ClipEvent& event = e.clip->events[e.index];
        bool isReceived = false;
        for (const Ref<Component>& r : receivers) {
            Component* c = r.get();
            if (!c || c->isDestroying()) continue;
            // The animator is itself one of these components, so a clip event can name its own
            // operations, such as SetTrigger or Play.
            if (auto op = FindOperation(*c, event.function)) {
                OperationCall::Invoke(*op, event.arg);
                isReceived = true;
            }
        }
        // An event counts as received when at least one live component has the operation.
        if (!isReceived) WarnOnce("no receiver for the event '" + event.function + "' of " + e.clip->name);
    }
}

}  // namespace lf
