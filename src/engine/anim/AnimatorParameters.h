#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace lf {

// The live parameter values of one animator. Names the controller does not
// declare, or of another type, are refused with one warning per name: the
// game writes some parameters every physics step.
class AnimatorParameters {
public:
    void Reset(const AnimatorController& controller, std::string owner);
    bool isEmpty() const { return values_.empty(); }

    bool SetFloat(std::string_view name, float value);
    bool SetInteger(std::string_view name, int value);
    bool SetBool(std::string_view name, bool value);
    bool SetTrigger(std::string_view name, bool isSet);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // also reads a trigger
    bool Has(std::string_view name) const { return Find(name) >= 0; }

    // By index, for conditions and blend trees.
    float Number(int index) const { return values_[static_cast<size_t>(index)].number; }
    bool Flag(int index) const { return values_[static_cast<size_t>(index)].flag; }
    void ClearTrigger(int index);
    TypeParameter TypeOf(int index) const { return values_[static_cast<size_t>(index)].type; }

private:
    struct Value {
        std::string name;
        TypeParameter type;
        float number = 0;  // float and int
        bool flag = false;  // bool and trigger
    };
    int Find(std::string_view name) const;
    Value* Expect(std::string_view name, TypeParameter type, bool isTriggerToo = false);
    const Value* Expect(std::string_view name, TypeParameter type, bool isTriggerToo = false) const;
    void WarnOnce(std::string_view name, const char* what) const;

    std::vector<Value> values_;
    std::string owner_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace lf
