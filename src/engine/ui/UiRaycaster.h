#pragma once
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace lf {

class Canvas;
class GameObject;
class Graphic;

// Finds what the pointer touches: the raycast-target graphic drawn last
// under the point. Canvases draw by sorting order (then in the order they
// were enabled); inside one, parents before children and earlier siblings
// before later ones, so later siblings and children lie on top.
class UiRaycaster {
public:
    // The object of the topmost graphic hit, or nullptr.
    static GameObject* Raycast(const std::vector<Ref<Canvas>>& canvases, const Vec2& screenPoint);
    // Every graphic of the canvases in drawing order, bottom first.
    static void DrawOrder(const std::vector<Ref<Canvas>>& canvases, std::vector<Graphic*>& out);

private:
    static void Collect(GameObject& object, std::vector<Graphic*>& out);
};

}  // namespace lf
