#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Animator;
class AudioSource;
class CurrencyUnitUI;

// The reward a level places at its end and opens after a win: a money pile,
// a weapon chest or a gem chest. The opening animation plays on "Active";
// its events call PlaySound, Haptic and, at its end, EndAnimAction, which
// brings up the completed screen. `timeActiveActionTimer` seconds after the
// opening began, Action shows the reward panel, whose buttons grant the
// reward and carry the won level on.
class CurrencyUnit : public Component {
public:
    LF_COMPONENT(CurrencyUnit)

    std::string name;  // the kind a level picks its treasure by ("Money", "Whip")
    Ref<GameObject> currencyUnitGo;
    Ref<Transform> currencyUnitT;
    Ref<Animator> currencyUnitAnim;  // the opening; trigger "Active"
    Ref<CurrencyUnitUI> currencyUnitUI;
    Ref<AudioSource> soundEffectAs;
    Asset<AudioClip> actionAc;
    float timeActiveActionTimer = 0;  // from the opening to the reward panel
    std::string stringValue;
    EventHook<> onAction1;

    const std::string& StringValue() const { return stringValue; }
    // Also tells the panel, which names the reward by it.
    void SetStringValue(const std::string& value);

    virtual void Initialize(const Vec3& position, const Vec3& direction);
    // Starts the opening.
    virtual void Active();
    void Action();
    void EndAnimAction();
    void Haptic();
    void PlaySound();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    Routine ActionTimer();
};

}  // namespace lf
