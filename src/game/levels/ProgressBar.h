#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

// The menu's level progress bar: one unit per level of the current group of
// ten. The units' look arrives with the progress displays; laying the bar
// out already refreshes the progression's events, which the level build
// reads next.
class ProgressBar : public Component {
public:
    LF_COMPONENT(ProgressBar)

    Ref<GameObject> progressBarGo;
    int levelRound = 0;
    int currentLevelId = 0;

    bool IsActive() const { return progressBarGo && progressBarGo->activeSelf(); }
    void SetIsActive(bool isActive);
    void SetProgressBar();

    static constexpr int kUnits = 10;

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
