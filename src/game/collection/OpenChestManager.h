#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/SingleInstance.h"

namespace lf {

class Animator;

// The chest screen that opens one mission reward. Opening arrives with the
// missions; closing is here, because the money fly-in of a chest ends in it.
class OpenChestManager : public Component, public SingleInstance<OpenChestManager> {
public:
    LF_COMPONENT(OpenChestManager)

    Ref<GameObject> panelGo;
    Ref<Animator> panelAnim;  // bool "isActive", trigger "Deactive"
    bool isMoneyState = false;  // the money display's state before opening

    void Awake() override { ins = this; }
    void Deactive();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
