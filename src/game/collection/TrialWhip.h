#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Image;
class Sprite;
class Player;
class Weapon;

// The weapon lent for a level: shown on the path at the first point of the
// second section, picked up there, and offered for keeps at the end of a won
// level for the "unlock_skin_1" video, or given back. An offer needs three
// level set-ups since the last answer, a weapon not yet owned in an owned
// group, and a rewarded video ready when the level is built.
//
// Per level: not offered -> offered (Initialize, pickup shown) -> lent
// (Lend at the pickup) -> answered (the panel after the last section) ->
// not offered again with count 0. A lent weapon never outlives its level:
// a loss or the next level's build puts the collection's choice back in hand.
class TrialWhip : public Component {
public:
    LF_COMPONENT(TrialWhip)

    Ref<GameObject> trialWeaponGo;  // the pickup on the path
    Ref<Transform> trialWeaponT;
    Ref<Transform> trialWeaponParent;
    Ref<Weapon> trialWeapon;  // none when no offer runs
    std::string prevWeaponName;  // the collection's choice when the weapon was lent
    std::string trialWeaponName;
    Ref<GameObject> trialWeapon1Go;  // the weapon model shown in the pickup
    int count = 0;                   // levels set up since the last answer; not saved
    bool isActive = false;           // an offer runs in this level
    int currentgroup = 0;
    std::vector<Ref<Weapon>> lockWeapon;
    Ref<GameObject> trialWeaponUIGo;  // the keep-or-return panel
    Ref<Image> trialWeaponIconIm;     // the lent weapon's icon on the pickup
    Ref<GameObject> buttonGo;         // the panel's buttons
    Ref<Image> panelIconIm;           // the lent weapon's icon on the panel
    bool isLent = false;              // the lent weapon is in the player's hand
    // Where a weapon without an icon of its own finds its drawn one, as
    // "<iconFolder>/<weapon name>.png"; empty: nowhere.
    std::string iconFolder;

    void Initialize();
    void Active(bool isShown);
    void AddCount() { ++count; }
    void ActiveTrialWeaponPanel(bool isShown);
    void ClickTakeButton(bool isRv);
    void UnlockTrialWeapon(bool value);
    void ActiveButton(bool isShown);
    // Ends the level; invoked a second after the offer is answered.
    void Action();
    void GetLockWeapon();

    // The pickup: the player takes the lent weapon, and the collection's
    // choice is remembered to be given back.
    void Lend(Player& player);
    // The collection's choice goes back in hand (a loss, the next level).
    void GiveBack();
    // A revive goes on in the level the weapon was lent for: it is lent again.
    void LendAgain();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void PlacePickup();
    void ShowIcon(Image* image, Asset<Sprite>& ownPicture) const;
    Asset<Sprite> WeaponIcon() const;
    Asset<Sprite> pickupPicture_;  // what the images show for a weapon without an icon
    Asset<Sprite> panelPicture_;
    bool isTaken_ = false;  // picked up in this level (a loss gives it back, a revive lends it again)
};

}  // namespace lf
