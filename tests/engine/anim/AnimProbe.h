/*
 * Gives clips some fields to write and events some functions to call, and logs each call as text
 * so that tests can check both order and count.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorIkHandler.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf::test {

// A component for clips to animate and events to call.
class AnimProbe : public Component {
public:
    LF_COMPONENT(AnimProbe)
    float amount = 0;
    bool isLit = false;
    Vec4 color{1, 1, 1, 1};
    std::vector<std::string> calls;

    // These strings are the names clips use after the type name, as in AnimProbe.amount or
    // AnimProbe.color.a.
    void VisitFields(FieldVisitor& v) override {
        v("amount", amount);
        v("isLit", isLit);
        v("color", color);
    }
    void VisitOperations(OperationVisitor& v) override {
        v("Hit", this, &AnimProbe::Hit);
        v("Count", this, &AnimProbe::Count);
        v("Say", this, &AnimProbe::Say);
    }
    void Hit() { calls.push_back("Hit"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    // Compares whole entries, argument included: Count(3) is logged as "Count 3", so asking for
    // "Count" finds nothing.
    int CountOf(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

}  // namespace lf::test
