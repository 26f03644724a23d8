#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace lf {

class GameObject;
class Transform;
class FieldVisitor;
class OperationVisitor;
class Collision;
class Collider;
class Scene;

// Gives a component class its content name.
#define LF_COMPONENT(Name)                                  \
    static constexpr std::string_view kTypeName = #Name;    \
    std::string_view TypeName() const override { return kTypeName; }

namespace detail {
template <class M>
struct MemberOf;
template <class C, class R>
struct MemberOf<R (C::*)()> {
    using Class = C;
};
template <auto M>
struct InvokeKey {
    static inline const char tag = 0;
};
}  // namespace detail

// Behaviour attached to a scene object. The runtime calls the hooks below at
// fixed moments of the frame (see docs/architecture.md for the order).
class Component : public Object {
public:
    ~Component() override;

    virtual std::string_view TypeName() const = 0;
    // Declares the fields content may set, in declaration order. One
    // declaration serves loading, cloning and dumping.
    virtual void VisitFields(FieldVisitor& v);
    // Declares the operations content may call by name (event hooks,
    // animation events, delayed calls by name).
    virtual void VisitOperations(OperationVisitor& v);

    GameObject& gameObject() const { return *gameObject_; }
    // Kept beside the object: physics and drawing ask for it for every body and item each frame.
    Transform& transform() const { return *transform_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed routines. The first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls of a member operation, in seconds of game time.
    template <auto M>
    void Invoke(float seconds) {
        using C = typename detail::MemberOf<decltype(M)>::Class;
        static_assert(std::is_base_of_v<Component, C>);
        auto* self = static_cast<C*>(this);
        ScheduleInvoke(&detail::InvokeKey<M>::tag, {}, seconds, [self] { (self->*M)(); });
    }
    template <auto M>
    void CancelInvoke() {
        CancelInvokeKey(&detail::InvokeKey<M>::tag, {});
    }
    template <auto M>
    bool IsInvoking() const {
        return IsInvokingKey(&detail::InvokeKey<M>::tag, {});
    }
    // The same by the operation's declared name; false when no such operation.
    bool Invoke(std::string_view operation, float seconds);
    void CancelInvoke(std::string_view operation) { CancelInvokeKey(nullptr, operation); }
    bool IsInvoking(std::string_view operation) const { return IsInvokingKey(nullptr, operation); }
    void CancelInvoke();  // every pending call of this component
    bool IsInvoking() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact hooks, called after the physics step that found the contact.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

    bool isStarted() const { return started_; }
    bool isAwake() const { return awake_; }
    bool isDestroying() const { return destroying_; }

protected:
    Component() = default;
    // For components that override none of Update, LateUpdate and
    // FixedUpdate, called in their constructor: the scene's per-frame passes
    // then never visit them (a ragdoll's forty bodies, colliders and joints
    // cost those passes more than anything they do).
    void SkipFrameHooks() { isFrameHooked_ = false; }

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    void ScheduleInvoke(const void* key, std::string_view name, float seconds, std::function<void()> fn);
    void CancelInvokeKey(const void* key, std::string_view name);
    bool IsInvokingKey(const void* key, std::string_view name) const;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's own
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool isFrameHooked_ = true;
    int routineCount_ = 0;
};

}  // namespace lf

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace lf {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
}  // namespace lf
