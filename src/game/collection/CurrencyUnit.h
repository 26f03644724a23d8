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

// The reward a level places at its end and opens after a win. The opening
// animation calls back EndAnimAction, which shows the completed screen; the
// reward panels of the kinds (money pile, chests) arrive with them.
class CurrencyUnit : public Component {
public:
    LF_COMPONENT(CurrencyUnit)

    std::string name;  // the kind a level picks its treasure by ("Money", "Whip")
    Ref<GameObject> currencyUnitGo;
    Ref<Transform> currencyUnitT;
    Ref<Animator> currencyUnitAnim;  // the opening; trigger "Active"
    Ref<AudioSource> soundEffectAs;
    Asset<AudioClip> actionAc;
    float timeActiveActionTimer = 0;  // from the opening to the reward panel
    std::string stringValue;
    EventHook<> onAction1;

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
