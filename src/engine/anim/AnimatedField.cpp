/*
 * Probes, reads or writes one field of a component, found by name. Each call builds a short-lived
 * visitor, passes it through the component's VisitFields and then looks at what it caught: `kind`
 * tells whether the name matched, and a Vec4 carries the numbers in or out.
 */
#include "engine/anim/AnimatedField.h"

#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/PartialFieldVisitor.h"

namespace lf {

namespace {

using Kind = AnimatedField::TypeKind;

// Visits the fields of one component and acts on the one named. Only the
// top level is searched: nested records and arrays are not animated.
class FieldFinder final : public PartialFieldVisitor {
public:
    enum class TypeAction { Probe, Read, Write };
    FieldFinder(std::string_view name, TypeAction action, int channel, const Vec4& value)
        : name_(name), action_(action), channel_(channel), value_(value) {}

    void Visit(std::string_view n, bool& v) override {
        if (!Hit(n, Kind::Bool)) return;
        if (action_ == TypeAction::Read) value_.x = v ? 1.0f : 0.0f;
        // A curve drives a bool by threshold: 0.5 and above is true, so a ramp from 0 to 1 flips
        // halfway.
        if (action_ == TypeAction::Write) v = value_.x >= 0.5f;
    }
    void Visit(std::string_view n, int& v) override {
        if (!Hit(n, Kind::Int)) return;
        if (action_ == TypeAction::Read) value_.x = static_cast<float>(v);
        // Rounds to the nearest whole number, halves away from zero: 2.5 writes 3, where a bare
        // cast would cut it to 2.
        if (action_ == TypeAction::Write) v = static_cast<int>(std::lround(value_.x));
    }
    void Visit(std::string_view n, float& v) override {
        if (!Hit(n, Kind::Float)) return;
        if (action_ == TypeAction::Read) value_.x = v;
        if (action_ == TypeAction::Write) v = value_.x;
    }
    void Visit(std::string_view n, Vec2& v) override { Vector(n, Kind::Vec2, &v.x, 2); }
    void Visit(std::string_view n, Vec3& v) override { Vector(n, Kind::Vec3, &v.x, 3); }
    void Visit(std::string_view n, Vec4& v) override { Vector(n, Kind::Vec4, &v.x, 4); }

    std::optional<Kind> kind;
    Vec4 value() const { return value_; }

private:
    // The first match wins and later fields are passed over. `kind` is set for a probe too, which
    // is all that KindOf needs.
    bool Hit(std::string_view n, Kind k) {
        if (kind || n != name_) return false;
        kind = k;
        return true;
    }
    void Vector(std::string_view n, Kind k, float* data, int width) {
        if (!Hit(n, k)) return;
        if (channel_ >= width) return;
        for (int i = 0; i < width; ++i) {
            if (channel_ >= 0 && i != channel_) continue;
            // A single channel travels in slot 0 whatever its index: writing channel 2 of a Vec3
            // sets data[2] from value_[0]. With -1 each component keeps its own slot.
            const int from = channel_ >= 0 ? 0 : i;
            if (action_ == TypeAction::Read) value_[from] = data[i];
            if (action_ == TypeAction::Write) data[i] = value_[from];
        }
    }

    std::string_view name_;
    TypeAction action_;
    int channel_;
    Vec4 value_;
};

}  // namespace

std::optional<AnimatedField::TypeKind> AnimatedField::KindOf(Component& component, std::string_view name) {
    FieldFinder f(name, FieldFinder::TypeAction::Probe, -1, Vec4(0));
    component.VisitFields(f);
    return f.kind;
}

int AnimatedField::Width(TypeKind kind) {
    switch (kind) {
        case TypeKind::Vec2:
            return 2;
        case TypeKind::Vec3:
            return 3;
        case TypeKind::Vec4:
            return 4;
        default:
            return 1;
    }
}

// `value` is left untouched when the field isn't found; otherwise the slots the field doesn't fill
// are 0.
bool AnimatedField::Read(Component& component, std::string_view name, int channel, Vec4& value) {
    FieldFinder f(name, FieldFinder::TypeAction::Read, channel, Vec4(0));
    component.VisitFields(f);
    if (!f.kind) return false;
    value = f.value();
    return true;
}

bool AnimatedField::Write(Component& component, std::string_view name, int channel, const Vec4& value) {
    FieldFinder f(name, FieldFinder::TypeAction::Write, channel, value);
    component.VisitFields(f);
    return f.kind.has_value();
}

}  // namespace lf
