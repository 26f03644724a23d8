#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"
#include "game/collection/AddItem.h"

namespace lf {

class Image;
class Parameter;
class ProgressPanel;
class Text;

// One mission: a row of the missions panel that counts toward its target
// and, once there, is cashed in for its current reward through the chest
// screen, which starts the count again. Rewards are given in order; the
// last one repeats.
class MissionUnit : public Component {
public:
    LF_COMPONENT(MissionUnit)

    Ref<GameObject> unitGo;
    Ref<Parameter> parameter;
    Ref<Text> infoTextUI;
    std::vector<Vec4> buttonColOff;
    std::vector<Vec4> buttonColOn;
    std::vector<Ref<Image>> buttonIm;
    Ref<ProgressPanel> progressPanel;
    Ref<Image> iconRewardIm;
    std::vector<AddItem> addItems;
    int currentItemId = 0;
    Ref<GameObject> LightGo;

    MissionUnit() { SkipFrameHooks(); }

    bool isComplete() const;
    void Initialize();
    void UpdateInfo();
    void AddValue();
    void RefreshSaveParameters();
    void ClickReward();
    void Reward();
    void ResetParameter();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    const AddItem* CurrentItem() const;
};

}  // namespace lf
