#pragma once
#include "engine/core/Component.h"

namespace lf {

// Fades and locks a whole UI subtree: its alpha multiplies the alpha of
// every graphic below; while not interactable no control below responds;
// while not blocking raycasts the pointer passes through everything below.
class CanvasGroup : public Component {
public:
    LF_COMPONENT(CanvasGroup)

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void VisitFields(FieldVisitor& v) override;

    // The combined effect of the groups on `object` and above it.
    static float AlphaOf(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace lf
