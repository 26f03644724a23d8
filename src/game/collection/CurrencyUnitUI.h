#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Animator;
class Text;

// The reward panel of a level's treasure: a plain take button and a
// take-with-video button ("money_x2"). The base panel is the gem chest's,
// which grants nothing by itself and only carries the won level on; the
// money pile and the weapon chest grant through their own GetCurrency.
class CurrencyUnitUI : public Component {
public:
    LF_COMPONENT(CurrencyUnitUI)

    Ref<Animator> panelAnim;  // bool "isActive"
    Ref<Text> currencyTextUI;
    Ref<GameObject> buttonGo;    // take
    Ref<GameObject> buttonRVGo;  // take with the video
    std::string stringValue;     // what the reward names (a weapon chest's weapon)
    EventHook<> onDeactive;

    static constexpr const char* kPlacement = "money_x2";
    static constexpr int kRewardKind = 3;

    const std::string& StringValue() const { return stringValue; }
    void SetStringValue(const std::string& value) { stringValue = value; }

    virtual void Active();
    void Deactive();
    // The video form when a video is available, else the plain one.
    void ActiveButton();
    void ClickButton(bool isRv);
    virtual void GetCurrency(bool isRv);
    void DeactiveAction();

    // After a reward that brings no money in, what a fly-in's end would do:
    // the weapon unlock panel, whatever a chest screen's fly-in left behind.
    static void ContinueWonLevel();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
