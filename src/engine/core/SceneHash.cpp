/*
 * Reduces the state of a scene to one 64-bit number, so that two states can be compared cheaply.
 * One Hasher is passed by reference through a depth-first walk of the roots, and a HashVisitor
 * feeds it the fields of each component. The order of roots, children, components and fields
 * therefore counts. References go in by name and type, not by address, so the result does not
 * depend on where objects lie in memory.
 */
#include "engine/core/SceneHash.h"

#include <cstring>
#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace lf {

namespace {

// 64-bit FNV-1a: simple, and the same on every platform.
class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            // Xor before multiply is what makes it the 1a variant; the product wraps modulo 2^64.
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    template <class T>
    void Value(const T& v) {
        // Takes the bytes as they lie in memory, so T must have no padding. Equal floats can
        // differ here: 0.0 and -0.0 have different bytes.
        Bytes(&v, sizeof v);
    }
    void Text(std::string_view s) {
        // The length goes first so that "ab" then "c" does not hash like "a" then "bc".
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 14695981039346656037ull;
};

class HashVisitor final : public FieldVisitor {
public:
    explicit HashVisitor(Hasher& h) : h_(h) {}
    // Field names are ignored here and below: renaming a field keeps the hash, reordering fields
    // changes it.
    void Visit(std::string_view, bool& v) override { h_.Value(v); }
    void Visit(std::string_view, int& v) override { h_.Value(v); }
    void Visit(std::string_view, float& v) override { h_.Value(v); }
    void Visit(std::string_view, std::string& v) override { h_.Text(v); }
    void Visit(std::string_view, Vec2& v) override { h_.Value(v); }
    void Visit(std::string_view, Vec3& v) override { h_.Value(v); }
    void Visit(std::string_view, Vec4& v) override { h_.Value(v); }
    void Visit(std::string_view, Quat& v) override { h_.Value(v); }
    void VisitRef(std::string_view, RefAccess& r) override {
        const Object* target = r.Get();
        // A null reference adds just this one flag, as both casts below then give null.
        h_.Value(target != nullptr);
        if (const auto* g = dynamic_cast<const GameObject*>(target)) h_.Text(g->name);
        if (const auto* c = dynamic_cast<const Component*>(target)) {
            h_.Text(c->gameObject().name);
            h_.Text(c->TypeName());
        }
    }
    // Only the path counts, so changed asset contents under the same path go unnoticed.
    void VisitAsset(std::string_view, AssetAccess& a) override { h_.Text(a.Path()); }
    // Event hooks add nothing to the hash.
    void VisitEvent(std::string_view, EventHookBase&) override {}
    void VisitArray(std::string_view, ArrayAccess& a) override {
        // The size marks where the array ends, as the length does for text.
        h_.Value(a.Size());
        for (size_t i = 0; i < a.Size(); ++i) a.VisitElement(i, *this);
    }
    void VisitRecord(std::string_view, RecordAccess& r) override { r.VisitFields(*this); }

private:
    Hasher& h_;
};

void HashObject(const GameObject& g, Hasher& h) {
    h.Text(g.name);
    h.Text(g.tag);
    h.Value(g.layer());
    h.Value(g.activeSelf());
    const Transform& t = g.transform();
    h.Value(t.localPosition());
    h.Value(t.localRotation());
    h.Value(t.localScale());
    HashVisitor visitor(h);
    for (const auto& c : g.components()) {
        // A component waiting to be freed counts as gone already.
        if (c->isDestroying()) continue;
        h.Text(c->TypeName());
        h.Value(c->enabled());
        c->VisitFields(visitor);
    }
}

void HashTree(const GameObject& g, Hasher& h) {
    HashObject(g, h);
    const Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i) HashTree(t.GetChild(i)->gameObject(), h);
}

}  // namespace

uint64_t SceneHash::Of(Scene& scene) {
    // A scene without roots gives the hasher's start value.
    Hasher h;
    for (const GameObject* root : scene.roots()) {
        HashTree(*root, h);
    }
    return h.value();
}

// Padded to 16 digits, so 255 becomes 00000000000000ff.
std::string SceneHash::Hex(uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace lf
