#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/SingleInstance.h"
#include "engine/ui/Sprite.h"
#include "game/collection/AddItem.h"

namespace lf {

class Animator;
class Image;
class Text;
class Weapon;
class WeaponGroup;

// The chest screen: opens one reward (a mission's) on a chest. Money shows
// its amount and flies into the counter on the take button, which closes the
// screen once the coins are in; a whip is owned, with its group, as the
// chest opens, and equipped on the take button. The chest's animation calls
// OpenChest and then ActiveButton.
class OpenChestManager : public Component, public SingleInstance<OpenChestManager> {
public:
    LF_COMPONENT(OpenChestManager)

    Ref<GameObject> panelGo;
    Ref<Animator> panelAnim;  // bool "isActive", trigger "Deactive"
    Ref<Image> chestIconIm;
    Ref<Image> itemIconIm;
    Ref<Text> itemValueTextUi;
    Asset<Sprite> moneySp;
    Asset<AudioClip> openAc;
    bool isMoneyState = false;  // the money display's state before opening
    Ref<WeaponGroup> weaponGroup;
    Ref<Weapon> weapon;
    Ref<GameObject> buttonGo;
    AddItem addItem;

    static constexpr float kDeactiveDelay = 0.5f;

    void Awake() override;
    void Active(const AddItem& item);
    void OpenChest();
    void ActiveButton();
    void ClickButton();
    void Deactive();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void ShowMoney();
    void ShowWhip();
    void TakeMoney();
    void TakeWhip();

    // The item picture the screen was made with: a whip without an icon of
    // its own shows it.
    Asset<Sprite> whipSp_;
};

}  // namespace lf
