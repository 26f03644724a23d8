#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace lf {

// Finding and calling the components of an object that implement one of the
// pointer handler interfaces. Disabled components and inactive objects take
// no pointer events.
class UiHandlers {
public:
    template <class H>
    static bool Has(const GameObject& object) {
        if (!object.activeInHierarchy()) return false;
        for (const auto& c : object.components()) {
            if (dynamic_cast<H*>(c.get()) && c->enabled() && !c->isDestroying()) return true;
        }
        return false;
    }

    // `from` or the nearest object above it with a handler of kind H.
    template <class H>
    static GameObject* FindUp(GameObject* from) {
        for (GameObject* g = from; g; g = g->ParentObject()) {
            if (Has<H>(*g)) return g;
        }
        return nullptr;
    }

    // Calls `call` on each handler of kind H on `object`; false when there was none.
    template <class H, class F>
    static bool Execute(GameObject* object, F&& call) {
        if (!object || !object->activeInHierarchy()) return false;
        std::vector<Ref<Component>> targets;
        for (const auto& c : object->components()) {
            if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
        }
        bool isHandled = false;
        for (const Ref<Component>& r : targets) {
            Component* c = r.get();
            if (!c || !c->enabled() || c->isDestroying()) continue;
            call(*dynamic_cast<H*>(c));
            isHandled = true;
        }
        return isHandled;
    }
};

}  // namespace lf
