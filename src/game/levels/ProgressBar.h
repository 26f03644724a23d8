#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "engine/ui/Sprite.h"

namespace lf {

class Image;
class ProgressEvent;
class ProgressUnit;

// The menu's level progress bar: one unit per level of the current group of
// ten, coloured and sized by passed, current or coming, with the icon of the
// level's event, between the current and the next world's icons. Laying it
// out also refreshes the progression's locked weapons, which the level build
// reads next.
class ProgressBar : public Component {
public:
    LF_COMPONENT(ProgressBar)

    Ref<GameObject> progressBarGo;
    Ref<Image> currentWorldIconIm;
    Ref<Image> nextWorldIconIm;
    Vec4 prevCol{0.5f, 0.5f, 0.5f, 1};
    Vec4 currentCol{1, 1, 1, 1};
    Vec4 nextCol{0.3f, 0.3f, 0.3f, 1};
    float heightCurrent = 40;
    float heightNoCurrent = 24;
    Asset<Sprite> doneS;  // a passed level whose event was collected
    std::vector<Ref<ProgressUnit>> progressUnits;
    int levelRound = 0;
    int currentLevelId = 0;
    Asset<Sprite> sprite;                          // working value: the icon being set
    const ProgressEvent* progressEvent = nullptr;  // working value: the event being shown

    static constexpr int kUnits = 10;

    ProgressBar() { SkipFrameHooks(); }

    bool IsActive() const { return progressBarGo && progressBarGo->activeSelf(); }
    void SetIsActive(bool isActive);
    void SetProgressBar();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void SetUnit(int i);
};

}  // namespace lf
