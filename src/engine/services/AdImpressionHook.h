#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AdImpressionData.h"

namespace lf {

// The ad-mediation service's impression hook: whoever listens hears of every
// ad shown, in the order they subscribed. A listener whose owner is gone is
// skipped. Main thread.
class AdImpressionHook {
public:
    using Listener = std::function<void(const AdImpressionData&)>;

    void AddListener(Component& owner, Listener listener) {
        listeners_.push_back({Ref<Component>(owner), true, std::move(listener)});
    }
    // For another service, which lives as long as the hook.
    void AddServiceListener(Listener listener) { listeners_.push_back({{}, false, std::move(listener)}); }
    void Raise(const AdImpressionData& data) {
        const auto listeners = listeners_;
        for (const Entry& e : listeners) {
            if (!e.hasOwner || e.owner) e.listener(data);
        }
    }
    size_t listenerCount() const { return listeners_.size(); }

private:
    struct Entry {
        Ref<Component> owner;
        bool hasOwner;
        Listener listener;
    };
    std::vector<Entry> listeners_;
};

}  // namespace lf
