/*
 * Holds one animator's parameter values in a flat list that Reset fills in the order the
 * controller declares them, so a position in that list is the parameter's index. Access by name
 * goes through Expect, which searches the list and checks the type; when it finds nothing fitting,
 * setters return false and getters return zero or false. Floats and ints share the number slot,
 * bools and triggers the flag slot. Access by index checks no bounds, so an index has to lie
 * within the list Reset built.
 */
#include "engine/anim/AnimatorParameters.h"

#include "engine/core/Log.h"

namespace lf {

void AnimatorParameters::Reset(const AnimatorController& controller, std::string owner) {
    owner_ = std::move(owner);
    values_.clear();
    for (const AnimatorParameter& p : controller.parameters) {
        Value v{p.name, p.type};
        // A trigger matches none of these cases and starts unset, from the flag's own default.
        if (p.type == TypeParameter::Float) v.number = p.defaultFloat;
        if (p.type == TypeParameter::Int) v.number = static_cast<float>(p.defaultInt);
        if (p.type == TypeParameter::Bool) v.flag = p.defaultBool;
        values_.push_back(std::move(v));
    }
}

int AnimatorParameters::Find(std::string_view name) const {
    for (size_t i = 0; i < values_.size(); ++i) {
        if (values_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void AnimatorParameters::WarnOnce(std::string_view name, const char* what) const {
    // The name alone is the key, so a name warned about once stays quiet even if it later fails
    // for the other reason.
    if (warned_.count(name)) return;
    warned_.emplace(name);
    Log::Warn("animator on '{}': parameter '{}' {}", owner_, name, what);
}

AnimatorParameters::Value* AnimatorParameters::Expect(std::string_view name, TypeParameter type, bool isTriggerToo) {
    // Reuses the const lookup; casting const away is allowed because this object is not const
    // here.
    return const_cast<Value*>(static_cast<const AnimatorParameters*>(this)->Expect(name, type, isTriggerToo));
}

const AnimatorParameters::Value* AnimatorParameters::Expect(std::string_view name, TypeParameter type,
                                                            bool isTriggerToo) const {
    const int i = Find(name);
    if (i < 0) {
        WarnOnce(name, "does not exist");
        return nullptr;
    }
    const Value& v = values_[static_cast<size_t>(i)];
    if (v.type != type && !(isTriggerToo && v.type == TypeParameter::Trigger)) {
        WarnOnce(name, "is of another type");
        return nullptr;
    }
    return &v;
}

bool AnimatorParameters::SetFloat(std::string_view name, float value) {
    Value* v = Expect(name, TypeParameter::Float);
    if (!v) return false;
    v->number = value;
    return true;
}

bool AnimatorParameters::SetInteger(std::string_view name, int value) {
    Value* v = Expect(name, TypeParameter::Int);
    if (!v) return false;
    // Every whole number up to 16,777,216 survives the trip through float; 16,777,217 reads back
    // as 16,777,216.
    v->number = static_cast<float>(value);
    return true;
}

bool AnimatorParameters::SetBool(std::string_view name, bool value) {
    Value* v = Expect(name, TypeParameter::Bool);
    if (!v) return false;
    v->flag = value;
    return true;
}

bool AnimatorParameters::SetTrigger(std::string_view name, bool isSet) {
    Value* v = Expect(name, TypeParameter::Trigger);
    if (!v) return false;
    v->flag = isSet;
    return true;
}

float AnimatorParameters::GetFloat(std::string_view name) const {
    const Value* v = Expect(name, TypeParameter::Float);
    return v ? v->number : 0.0f;
}

int AnimatorParameters::GetInteger(std::string_view name) const {
    const Value* v = Expect(name, TypeParameter::Int);
    return v ? static_cast<int>(v->number) : 0;
}

bool AnimatorParameters::GetBool(std::string_view name) const {
    const Value* v = Expect(name, TypeParameter::Bool, true);
    return v && v->flag;
}

void AnimatorParameters::ClearTrigger(int index) {
    Value& v = values_[static_cast<size_t>(index)];
    // Bools keep their value, so the index of a bool may be passed as well as that of a trigger.
    if (v.type == TypeParameter::Trigger) v.flag = false;
}

}  // namespace lf
