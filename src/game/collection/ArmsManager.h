#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "game/collection/Arms.h"

namespace lf {

// The hand-skin collection. Its groups and draws arrive with the collection
// screens; until then it holds no skin and only drives its menu button.
class ArmsManager : public Component {
public:
    LF_COMPONENT(ArmsManager)

    Ref<GameObject> panelGo;
    Ref<GameObject> alertGo;
    Ref<GameObject> buttonShopGo;
    // Worn at start while no group selects a skin.
    Ref<Arms> startArms;
    // Told of the skin to wear; content binds it to SetArms of the player.
    EventHook<Arms*> onSelectArms;

    void SetIsActive(bool isActive);
    void Initialize();
    void ActiveAlert();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
