/*
 * Connects a component to its object and scene: names and tags are read from the object, while
 * routines, delayed calls and enable changes are passed on to the scene. The object pointer starts
 * out null, so calls that reach it cannot be made from a component's constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace lf {

Component::~Component() = default;

void Component::VisitFields(FieldVisitor& v) { (void)v; }
void Component::VisitOperations(OperationVisitor& v) { (void)v; }

const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again does not notify the scene.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject_->scene().OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return gameObject_->scene().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { gameObject_->scene().routines().Stop(handle); }

void Component::StopAllRoutines() { gameObject_->scene().routines().StopAll(*this); }

void Component::ScheduleInvoke(const void* key, std::string_view name, float seconds,
                               std::function<void()> fn) {
    // A component being destroyed takes no new delayed calls, so OnDestroy code cannot leave one
    // behind once this flag is set.
    if (destroying_) return;
    gameObject_->scene().delayedCalls().Schedule(*this, key, name, Time::time() + seconds, std::move(fn));
}

void Component::CancelInvokeKey(const void* key, std::string_view name) {
    gameObject_->scene().delayedCalls().Cancel(*this, key, name);
}

bool Component::IsInvokingKey(const void* key, std::string_view name) const {
    return gameObject_->scene().delayedCalls().IsPending(*this, key, name);
}

bool Component::Invoke(std::string_view operation, float seconds) {
    auto op = FindOperation(*this, operation);
    // An operation that is not a plain call without arguments counts as not found.
    auto* call = op ? std::get_if<std::function<void()>>(&*op) : nullptr;
    if (!call) return false;
    // A null key with the name is the same pair that CancelInvoke and IsInvoking pass when given a
    // name.
    ScheduleInvoke(nullptr, operation, seconds, std::move(*call));
    return true;
}

// A null key and an empty name together stand for every pending call of this component.
void Component::CancelInvoke() { gameObject_->scene().delayedCalls().Cancel(*this, nullptr, {}); }

bool Component::IsInvoking() const { return gameObject_->scene().delayedCalls().IsPending(*this, nullptr, {}); }

}  // namespace lf
