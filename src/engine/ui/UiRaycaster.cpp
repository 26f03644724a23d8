/*
 * Flattens the active UI into one drawing-order list and searches it backwards for the topmost
 * hit. Collect builds each canvas's part recursively, parent before children.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace lf {

void UiRaycaster::Collect(GameObject& object, std::vector<Graphic*>& out) {
    // Returning here skips the whole subtree.
    if (!object.activeInHierarchy()) return;
    for (Graphic* g : object.GetComponents<Graphic>()) out.push_back(g);
    for (Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

void UiRaycaster::DrawOrder(const std::vector<Ref<Canvas>>& canvases, std::vector<Graphic*>& out) {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& c : canvases) {
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c.get());
    }
    // The sort must be stable: with orders 1, 0, 1 the second canvas draws first and the other two
    // keep their list order.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) Collect(c->gameObject(), out);
}

GameObject* UiRaycaster::Raycast(const std::vector<Ref<Canvas>>& canvases, const Vec2& screenPoint) {
    std::vector<Graphic*> order;
    DrawOrder(canvases, order);
    // Last drawn lies on top, so the first hit from the end wins.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->Raycast(screenPoint)) return &(*it)->gameObject();
    }
    return nullptr;
}

}  // namespace lf
