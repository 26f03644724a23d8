#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

// A listener list of the mediation service. Each listener belongs to a
// component and is skipped (and dropped) once that component is gone, so a
// service that outlives a scene never calls into a destroyed one.
template <class... Args>
class AdHook {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Component& owner, Listener listener) {
        listeners_.push_back({Ref<Component>(owner), std::move(listener)});
    }
    void RemoveListeners(const Component& owner) {
        std::erase_if(listeners_, [&owner](const Entry& e) { return e.owner.get() == &owner; });
    }
    void Clear() { listeners_.clear(); }
    size_t size() const { return listeners_.size(); }

    // Calls every live listener in the order they were added. A listener may
    // add or remove listeners; those added are first called next time.
    void Invoke(const Args&... args) {
        std::erase_if(listeners_, [](const Entry& e) { return !e.owner.get(); });
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (e.owner.get()) e.listener(args...);
        }
    }

private:
    struct Entry {
        Ref<Component> owner;
        Listener listener;
    };
    std::vector<Entry> listeners_;
};

}  // namespace lf
