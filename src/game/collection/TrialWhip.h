#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Weapon;

// The weapon lent for a level: shown on the path of the second section,
// picked up there, and offered for keeps at the end. An offer needs a
// locked weapon and a rewarded video ready when the level is built.
class TrialWhip : public Component {
public:
    LF_COMPONENT(TrialWhip)

    Ref<GameObject> trialWeaponGo;  // the pickup on the path
    Ref<Transform> trialWeaponT;
    Ref<Transform> trialWeaponParent;
    Ref<Weapon> trialWeapon;  // none when no offer runs
    std::string prevWeaponName;
    std::string trialWeaponName;
    Ref<GameObject> trialWeapon1Go;  // the weapon model shown in the pickup
    int count = 0;                   // levels set up since the last answer
    bool isActive = false;           // an offer runs in this level
    int currentgroup = 0;
    std::vector<Ref<Weapon>> lockWeapon;
    Ref<GameObject> trialWeaponUIGo;  // the keep-or-return panel
    Ref<GameObject> buttonGo;

    void Initialize();
    void Active(bool isShown);
    void AddCount() { ++count; }
    void ActiveTrialWeaponPanel(bool isShown);
    void ActiveButton(bool isShown);
    // Ends the level; invoked a second after the offer is answered.
    void Action();
    void GetLockWeapon();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void PlacePickup();
};

}  // namespace lf
