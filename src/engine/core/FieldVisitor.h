/*
 * Routes each declared field of a component to the visitor call that fits its type. A component's
 * VisitFields hands its fields to operator(), which picks the overload at compile time and wraps
 * references, assets, arrays and records in small adapters. Those adapters hold a C++ reference to
 * the field, so they serve only during the visit. Arrays and records lead back into the same
 * visitor, which is how nested data is walked.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldAccess.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace lf {

class GameObject;
class Transform;
class Component;

// A plain struct counts as a record once it has a VisitFields of its own. Types derived from
// Object are excluded, so a scene object cannot be embedded as a value and has to be held through
// a Ref.
template <class T>
concept Record = requires(T& t, FieldVisitor& v) { t.VisitFields(v); } && !std::is_base_of_v<Object, T>;

template <class T>
struct RefAccessOf;

// One walk over a component's declared fields, in declaration order. Loading
// from content, cloning and dumping are visitors. Element names are empty.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(std::string_view name, bool& v) = 0;
    virtual void Visit(std::string_view name, int& v) = 0;
    virtual void Visit(std::string_view name, float& v) = 0;
    virtual void Visit(std::string_view name, std::string& v) = 0;
    virtual void Visit(std::string_view name, Vec2& v) = 0;
    virtual void Visit(std::string_view name, Vec3& v) = 0;
    virtual void Visit(std::string_view name, Vec4& v) = 0;
    virtual void Visit(std::string_view name, Quat& v) = 0;
    virtual void VisitRef(std::string_view name, RefAccess& r) = 0;
    virtual void VisitAsset(std::string_view name, AssetAccess& a) = 0;
    virtual void VisitEvent(std::string_view name, EventHookBase& e) = 0;
    virtual void VisitArray(std::string_view name, ArrayAccess& a) = 0;
    virtual void VisitRecord(std::string_view name, RecordAccess& r) = 0;
    // Refuses the value just visited under `name` (an enumeration out of
    // range, keys out of order). A content reader turns this into an error
    // naming the file and the field; other visitors let it pass.
    virtual void Reject(std::string_view name, const std::string& what) {
        (void)name;
        (void)what;
    }

    // Entry point for VisitFields implementations. The value is passed by mutable reference, so
    // the same declaration serves visitors that read and visitors that write.
    template <class T>
    void operator()(std::string_view name, T& value);
};

template <class T>
struct RefAccessOf final : RefAccess {
    explicit RefAccessOf(Ref<T>& r) : ref(r) {}
    Object* Get() const override { return ref.get(); }
    bool Assign(Object* target) override;
    std::string_view TargetType() const override;
    Ref<T>& ref;
};

template <class T>
struct AssetAccessOf final : AssetAccess {
    explicit AssetAccessOf(Asset<T>& a) : asset(a) {}
    const std::string& Path() const override { return asset.path(); }
    // The field is assigned only after Load returns, so a load that throws leaves the previous
    // asset in place.
    void Load(const std::string& path) override { asset = Assets::Load<T>(path); }
    void Clear() override { asset = {}; }
    Asset<T>& asset;
};

template <class V>
struct VectorAccess final : ArrayAccess {
    explicit VectorAccess(V& v) : vec(v) {}
    size_t Size() const override { return vec.size(); }
    // Growing appends value-initialized elements and shrinking drops those at the end; elements
    // that remain keep their values.
    bool Resize(size_t n) override {
        vec.resize(n);
        return true;
    }
    // The element must be a real lvalue to bind to T&, so a std::vector<bool>, whose elements are
    // proxies, does not compile as a field.
    void VisitElement(size_t i, FieldVisitor& v) override { v("", vec[i]); }
    V& vec;
};

template <class A>
struct FixedArrayAccess final : ArrayAccess {
    explicit FixedArrayAccess(A& a) : arr(a) {}
    size_t Size() const override { return arr.size(); }
    // Succeeds only for the size the array already has: a std::array of 3 accepts 3 and refuses 2
    // or 4, unchanged either way.
    bool Resize(size_t n) override { return n == arr.size(); }
    void VisitElement(size_t i, FieldVisitor& v) override { v("", arr[i]); }
    A& arr;
};

template <class T>
struct RecordAccessOf final : RecordAccess {
    explicit RecordAccessOf(T& t) : rec(t) {}
    void VisitFields(FieldVisitor& v) override { rec.VisitFields(v); }
    T& rec;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<Asset<T>> : std::true_type {};

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
    // The order of the branches matters: the exact types come first, so int and bool reach their
    // own overloads and never the integer conversion below.
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                  std::is_same_v<T, Vec4> || std::is_same_v<T, Quat>) {
        Visit(name, value);
    } else if constexpr (std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>)) {
        // Enumerations and narrower integers travel as int.
        int tmp = static_cast<int>(value);
        Visit(name, tmp);
        // Written back whatever the visitor did; one that only reads returns the same number. No
        // range check happens here, so an enumeration can end up holding a value without an
        // enumerator until its owner calls Reject.
        value = static_cast<T>(tmp);
    } else if constexpr (std::is_same_v<T, double>) {
        // A double passes through float and is stored back, so it has float precision after a
        // visit, even by a visitor that only reads: 0.1 becomes about 0.100000001.
        float tmp = static_cast<float>(value);
        Visit(name, tmp);
        value = tmp;
    } else if constexpr (IsRef<T>::value) {
        RefAccessOf a(value);
        VisitRef(name, a);
    } else if constexpr (IsAsset<T>::value) {
        AssetAccessOf a(value);
        VisitAsset(name, a);
    } else if constexpr (std::is_base_of_v<EventHookBase, T>) {
        VisitEvent(name, value);
    } else if constexpr (IsVector<T>::value) {
        VectorAccess<T> a(value);
        VisitArray(name, a);
    } else if constexpr (IsStdArray<T>::value) {
        FixedArrayAccess<T> a(value);
        VisitArray(name, a);
    } else if constexpr (Record<T>) {
        RecordAccessOf<T> a(value);
        VisitRecord(name, a);
    } else {
        // The condition depends on T, so it fails only when a field of an unsupported type is
        // actually declared, not when the header is parsed.
        static_assert(sizeof(T) == 0, "this field type cannot be declared");
    }
}

}  // namespace lf

#include "engine/core/Component.h"

namespace lf {
// Defined down here because the conversions need GameObject and Component as complete types. On
// failure the field keeps its old target; a null target clears it and counts as success.
template <class T>
bool RefAccessOf<T>::Assign(Object* target) {
    if (!target) {
        ref = nullptr;
        return true;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* g = dynamic_cast<GameObject*>(target)) {
            ref = g;
            return true;
        }
        if (auto* c = dynamic_cast<Component*>(target)) {
            ref = &c->gameObject();
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, Object>) {
        ref = target;
        return true;
    } else {
        // The direct cast goes first so that naming one component picks exactly that one.
        // Searching its object first would return the earliest match: with two components of type
        // T, naming the second would yield the first.
        if (auto* t = dynamic_cast<T*>(target)) {
            ref = t;
            return true;
        }
        GameObject* g = dynamic_cast<GameObject*>(target);
        if (!g) {
            // A component of another type stands for its object, so the search goes on among its
            // siblings.
            if (auto* c = dynamic_cast<Component*>(target)) g = &c->gameObject();
        }
        if (!g) return false;
        // GetComponent passes over components being destroyed, so an object whose only match is on
        // its way out counts as having none.
        if (T* t = g->GetComponent<T>()) {
            ref = t;
            return true;
        }
        return false;
    }
}

template <class T>
std::string_view RefAccessOf<T>::TargetType() const {
    if constexpr (std::is_same_v<T, GameObject>) {
        return "GameObject";
    } else if constexpr (std::is_same_v<T, Object>) {
        return "Object";
    } else if constexpr (requires { T::kTypeName; }) {
        // Types without a kTypeName, such as an abstract base, fall through to the general name
        // below.
        return T::kTypeName;
    } else {
        return "Component";
    }
}
}  // namespace lf
