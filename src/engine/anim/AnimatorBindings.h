#pragma once
#include <string>
#include <vector>

#include "engine/anim/ClipTrack.h"
#include "engine/core/Ref.h"

namespace lf {

class Component;
class GameObject;
class Transform;

// The properties one animator drives: each clip track resolved to a live
// object, with the value it had when bound. Properties not animated by the
// playing states return to that value, so states need not key everything.
class AnimatorBindings {
public:
    struct Binding {
        TypeTrackTarget target = TypeTrackTarget::Field;
        std::string key;  // object path and property: one binding per pair
        Ref<Transform> targetT;
        Ref<Component> component;  // for fields
        std::string field;
        int channel = -1;
        Vec4 defaultValue{0};
    };

    void Clear() { bindings_.clear(); }
    // The binding index for `track` below `root`, or -1 when its object or
    // component is missing (warned about once per animator).
    int Bind(Transform& root, const ClipTrack& track, const std::string& owner);
    // A bone's local rotation, so that poses the IK leaves on it are undone.
    int BindRotation(Transform& bone);

    size_t size() const { return bindings_.size(); }
    const Vec4& Default(int i) const { return bindings_[static_cast<size_t>(i)].defaultValue; }
    bool IsRotation(int i) const { return bindings_[static_cast<size_t>(i)].target == TypeTrackTarget::LocalEulerAngles; }
    void Write(int i, const Vec4& value) const;

    // Weighted mixes in the bindings' own form: quaternions take the short way round.
    static Vec4 Mix(bool isRotation, const Vec4& a, const Vec4& b, float weight);

private:
    int Find(const std::string& key) const;
    static Vec4 ReadCurrent(const Binding& b);
    static Component* FindComponent(GameObject& g, const std::string& typeName);

    std::vector<Binding> bindings_;
};

}  // namespace lf
