/*
 * Keeps the waiting calls in one unsorted list. Scheduling appends to it, while cancelling and
 * querying go through the same matching rule. RunDue searches the whole list again after each call
 * it runs, so a callback may schedule or cancel other calls during the pass.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace lf {

void DelayedCalls::Schedule(Component& owner, const void* key, std::string_view name, float dueTime,
                            std::function<void()> fn) {
    calls_.push_back({&owner, &owner, key, std::string(name), dueTime, nextSeq_++, std::move(fn)});
}

// The key outranks the name: when a key is given, the name is ignored even if it differs.
bool DelayedCalls::Matches(const Call& c, const Component& owner, const void* key, std::string_view name) {
    if (c.owner != &owner) return false;
    if (key) return c.key == key;
    if (!name.empty()) return c.name == name;
    return true;
}

void DelayedCalls::Cancel(const Component& owner, const void* key, std::string_view name) {
    std::erase_if(calls_, [&](const Call& c) { return Matches(c, owner, key, name); });
}

bool DelayedCalls::IsPending(const Component& owner, const void* key, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return Matches(c, owner, key, name); });
}

void DelayedCalls::RunDue(float now) {
    // Calls scheduled while this pass runs wait for the next one, even when due.
    const uint64_t passEnd = nextSeq_;
    for (;;) {
        auto best = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->seq >= passEnd || it->dueTime > now) continue;
            // The strict comparison lets the call scheduled first win between equal due times,
            // since erasing keeps the list in scheduling order.
            if (best == calls_.end() || it->dueTime < best->dueTime) best = it;
        }
        if (best == calls_.end()) return;
        // Taken out of the list before it runs, because fn may change calls_ and leave `best`
        // dangling.
        Call call = std::move(*best);
        calls_.erase(best);
        Component* owner = call.ownerRef.get();
        if (owner && !owner->isDestroying()) call.fn();
    }
}

}  // namespace lf
