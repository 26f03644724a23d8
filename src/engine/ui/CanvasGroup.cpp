/*
 * Combines the canvas groups that apply to an object. The three static queries share one upward
 * walk, ForEachGroup, and differ in what they gather: a product for alpha, a logical "and" for the
 * two flags, which stop at the first false.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace lf {

namespace {

// Walks the enabled groups from `object` up, stopping after one that
// ignores its parents; `f` returns false to stop early.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            // A disabled group, or one being destroyed, is skipped whole, so its
            // ignoreParentGroups does not end the walk either.
            if (!g || !g->enabled() || g->isDestroying()) continue;
            // The group is applied before its flag is looked at, so one that ignores its parents
            // still counts itself.
            if (!f(*g) || g->ignoreParentGroups) return;
        }
    }
}

}  // namespace

void CanvasGroup::VisitFields(FieldVisitor& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Clamped per group before multiplying: 0.5 under 0.5 gives 0.25, and an alpha of 3 counts
        // as 1.
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        ok = ok && g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace lf
