/*
 * Connects clip tracks to the objects and component fields they drive, as a list of bindings
 * addressed by index. Bind resolves a track to a binding, sharing one between tracks with the same
 * target, and records the target's present value as its default. Write later puts a blended value
 * back. Values travel as Vec4 whatever the target, with rotations held as quaternions in x, y, z,
 * w order.
 */
#include "engine/anim/AnimatorBindings.h"

#include "engine/anim/AnimatedField.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace lf {

namespace {

Vec4 FromQuat(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }
// The quaternion constructor takes w first, unlike the Vec4. Normalizing is needed because a
// weighted sum of rotations need not have unit length.
Quat ToQuat(const Vec4& v) { return glm::normalize(Quat(v.w, v.x, v.y, v.z)); }

}  // namespace

int AnimatorBindings::Find(const std::string& key) const {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].key == key) return static_cast<int>(i);
    }
    return -1;
}

Component* AnimatorBindings::FindComponent(GameObject& g, const std::string& typeName) {
    for (auto& c : g.components()) {
        // The first live match in component order is taken.
        if (!c->isDestroying() && TypeRegistry::IsA(*c, typeName)) return c.get();
    }
    return nullptr;
}

int AnimatorBindings::Bind(Transform& root, const ClipTrack& track, const std::string& owner) {
    Transform* t = track.path.empty() ? &root : root.Find(track.path);
    if (!t) {
        Log::Warn("animator on '{}': no object at '{}' for the track {}", owner, track.path, track.property);
        return -1;
    }
    // Both rotation forms drive one binding per bone, kept as a quaternion.
    const bool isRotation = track.target == TypeTrackTarget::LocalRotation;
    // Built from the object's id rather than the path, so different paths to one object share a
    // binding. Object 12 gives "12:localEulerAngles" for either rotation form; BindRotation must
    // build the same text to find it.
    const std::string key = std::to_string(t->id().index) + ":" + (isRotation ? "localEulerAngles" : track.property);
    if (int i = Find(key); i >= 0) return i;
    Binding b;
    b.target = isRotation ? TypeTrackTarget::LocalEulerAngles : track.target;
    b.key = key;
    b.targetT = t;
    if (track.target == TypeTrackTarget::Field) {
        Component* c = FindComponent(t->gameObject(), track.componentType);
        if (!c) {
            Log::Warn("animator on '{}': '{}' has no {} for the track {}", owner, t->gameObject().Path(),
                      track.componentType, track.property);
            // Leaves before the binding is stored. Write does not check its index, so a -1 must
            // not reach it.
            return -1;
        }
        b.component = c;
        b.field = track.field;
        b.channel = track.channel;
    }
    // Read once the target and component are set, since ReadCurrent depends on them.
    b.defaultValue = ReadCurrent(b);
    bindings_.push_back(std::move(b));
    return static_cast<int>(bindings_.size()) - 1;
}

int AnimatorBindings::BindRotation(Transform& bone) {
    const std::string key = std::to_string(bone.id().index) + ":localEulerAngles";
    if (int i = Find(key); i >= 0) return i;
    Binding b;
    b.target = TypeTrackTarget::LocalEulerAngles;
    b.key = key;
    b.targetT = &bone;
    b.defaultValue = ReadCurrent(b);
    bindings_.push_back(std::move(b));
    return static_cast<int>(bindings_.size()) - 1;
}

Vec4 AnimatorBindings::ReadCurrent(const Binding& b) {
    Transform* t = b.targetT.get();
    if (!t) return Vec4(0);
    switch (b.target) {
        case TypeTrackTarget::LocalPosition:
            return Vec4(t->localPosition(), 0);
        case TypeTrackTarget::LocalEulerAngles:
            return FromQuat(t->localRotation());
        case TypeTrackTarget::LocalScale:
            return Vec4(t->localScale(), 0);
        case TypeTrackTarget::Active:
            return Vec4(t->gameObject().activeSelf() ? 1.0f : 0.0f);
        case TypeTrackTarget::Field:
        case TypeTrackTarget::LocalRotation:
            break;
    }
    // Reached for fields. LocalRotation does not get this far as a stored target, because Bind
    // turns it into LocalEulerAngles.
    Vec4 v(0);
    if (Component* c = b.component.get()) AnimatedField::Read(*c, b.field, b.channel, v);
    return v;
}

void AnimatorBindings::Write(int i, const Vec4& value) const {
    const Binding& b = bindings_[static_cast<size_t>(i)];
    Transform* t = b.targetT.get();
    // An object that is gone is passed over, and its binding keeps its index.
    if (!t) return;
    switch (b.target) {
        case TypeTrackTarget::LocalPosition:
            // Here and below, setters are called only on a change, so a pose at rest does not
            // touch its objects each frame.
            if (t->localPosition() != Vec3(value)) t->SetLocalPosition(Vec3(value));
            return;
        case TypeTrackTarget::LocalEulerAngles:
            if (FromQuat(t->localRotation()) != value) t->SetLocalRotation(ToQuat(value));
            return;
        case TypeTrackTarget::LocalScale:
            if (t->localScale() != Vec3(value)) t->SetLocalScale(Vec3(value));
            return;
        case TypeTrackTarget::Active:
            // A blended switch flips at one half: 0.4 turns the object off, 0.5 turns it on.
            if (t->gameObject().activeSelf() != (value.x >= 0.5f)) t->gameObject().SetActive(value.x >= 0.5f);
            return;
        case TypeTrackTarget::Field:
        case TypeTrackTarget::LocalRotation:
            break;
    }
    if (Component* c = b.component.get()) AnimatedField::Write(*c, b.field, b.channel, value);
}

Vec4 AnimatorBindings::Mix(bool isRotation, const Vec4& a, const Vec4& b, float weight) {
    // Weights at or beyond the ends return an input untouched, free of rounding. Between them, 2
    // and 6 at weight 0.25 give 3, while rotations take a slerp.
    if (weight <= 0) return a;
    if (weight >= 1) return b;
    if (!isRotation) return a + (b - a) * weight;
    return FromQuat(math::Slerp(ToQuat(a), ToQuat(b), weight));
}

}  // namespace lf
