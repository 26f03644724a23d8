#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace lf {

class Component;

// Calls of component operations due at a moment of game time. A call whose
// owner is gone by then is dropped.
class DelayedCalls {
public:
    void Schedule(Component& owner, const void* key, std::string_view name, float dueTime,
                  std::function<void()> fn);
    // key or name selects; both empty selects every call of the owner.
    void Cancel(const Component& owner, const void* key, std::string_view name);
    bool IsPending(const Component& owner, const void* key, std::string_view name) const;
    void RunDue(float now);
    size_t Count() const { return calls_.size(); }

private:
    struct Call {
        const Component* owner;
        Ref<Component> ownerRef;
        const void* key;
        std::string name;
        float dueTime;
        uint64_t seq;
        std::function<void()> fn;
    };
    static bool Matches(const Call& c, const Component& owner, const void* key, std::string_view name);
    std::vector<Call> calls_;
    uint64_t nextSeq_ = 1;
};

}  // namespace lf
