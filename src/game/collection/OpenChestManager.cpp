/*
 * Presents one AddItem on the chest screen and grants it. Active copies the item, fills in picture
 * and text by its type and raises the panel; ClickButton later hands the reward over. The take
 * steps read the copy in addItem, so opening another item before the take replaces the first. A
 * whip closes the screen through a delayed Deactive, while the money path does not schedule that
 * call itself.
 */
#include "game/collection/OpenChestManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/WeaponGroup.h"
#include "game/collection/WeaponManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/persistence/Parameter.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {
WeaponManager* Manager() { return GameLogic::ins ? GameLogic::ins->weaponManager.get() : nullptr; }

// Only ever raises: a progress of 3 out of 10 becomes 10, while one already at or above the
// maximum is left alone.
void RaiseToOwned(Parameter* record) {
    if (record && record->progress < record->maxProgress) record->progress = record->maxProgress;
}

void Show(const Ref<GameObject>& g, bool isShown) {
    if (g) g->SetActive(isShown);
}
}  // namespace

void OpenChestManager::Awake() {
    ins = this;
    // Has to be read before ShowMoney or ShowWhip replaces the picture, or the fallback would be
    // an earlier reward's sprite.
    if (itemIconIm) whipSp_ = itemIconIm->sprite;
}

void OpenChestManager::Active(const AddItem& item) {
    addItem = item;
    if (chestIconIm && addItem.chestIcon) chestIconIm->SetSprite(addItem.chestIcon);
    if (addItem.typeAddItem == TypeAddItem::Money) ShowMoney();
    if (addItem.typeAddItem == TypeAddItem::Whip) ShowWhip();
    // Raised last, so the panel opens with its picture and text already set.
    // MissionManager::isCashInLocked reads the same bool, which keeps other missions from being
    // cashed in meanwhile.
    if (panelAnim) panelAnim->SetBool("isActive", true);
}

void OpenChestManager::ShowMoney() {
    if (itemIconIm) itemIconIm->SetSprite(moneySp);
    if (UiManager* ui = UiManager::ins.get()) {
        // Saved before the display is forced on, so that Deactive can put it back.
        isMoneyState = ui->ActiveMoney();
        ui->SetActiveMoney(true);
    }
    if (itemValueTextUi) itemValueTextUi->SetText(addItem.value + "$");
}

void OpenChestManager::ShowWhip() {
    WeaponManager* manager = Manager();
    weapon = manager ? manager->GetWeapon(addItem.value) : nullptr;
    // Cleared first, so that a name that finds no weapon does not leave the previous reward's
    // group behind.
    weaponGroup = nullptr;
    if (weapon) {
        // Owned at once, though saved only by the take button.
        RaiseToOwned(weapon->parameter.get());
        // A weapon was found, so manager cannot be null here.
        weaponGroup = manager->GetWeaponGroup(*weapon);
        if (weaponGroup) RaiseToOwned(weaponGroup->parameter.get());
        const bool isDrawn = weapon->parameter && weapon->parameter->icon;
        // Set in both cases, because an earlier money reward may have left moneySp in this image.
        if (itemIconIm) itemIconIm->SetSprite(isDrawn ? weapon->parameter->icon : whipSp_);
    } else {
        Log::Warn("chest screen: no weapon named '{}' to open", addItem.value);
    }
    if (itemValueTextUi) itemValueTextUi->SetText("新武器");
}

void OpenChestManager::OpenChest() {
    if (UiManager* ui = UiManager::ins.get()) Sound::Play(ui->menuAs.get(), openAc);
    Haptics::Light();
}

void OpenChestManager::ActiveButton() { Show(buttonGo, true); }

void OpenChestManager::ClickButton() {
    if (UiManager::ins) UiManager::ins->ClickSound();
    Haptics::Light();
    // Hidden before the reward is granted, so the same chest offers no second press; ActiveButton
    // brings it back for the next one.
    Show(buttonGo, false);
    if (addItem.typeAddItem == TypeAddItem::Money) TakeMoney();
    if (addItem.typeAddItem == TypeAddItem::Whip) TakeWhip();
    if (addItem.typeAddItem == TypeAddItem::HandSkin) Log::Warn("chest screen: a hand skin is not a chest reward");
}

void OpenChestManager::TakeMoney() {
    if (panelAnim) panelAnim->SetTrigger("Deactive");
    const std::optional<int> amount = addItem.MoneyValue();
    // A value that is not a number grants nothing, and the screen still closes.
    if (!amount) Log::Error("chest screen: money value '{}' is not a whole number; 0 granted", addItem.value);
    if (UiManager::ins) UiManager::ins->AddMoneyAnimOnly(amount.value_or(0));
}

void OpenChestManager::TakeWhip() {
    if (WeaponManager* manager = Manager()) manager->SelectWeapon(addItem.value);
    if (panelAnim) panelAnim->SetTrigger("Deactive");
    // The closing trigger gets half a second before isActive drops, and cashing in stays locked
    // for that time too.
    Invoke<&OpenChestManager::Deactive>(kDeactiveDelay);
}

void OpenChestManager::Deactive() {
    // Only ShowMoney saves a state. For a whip isMoneyState may be left from an earlier reward, so
    // the display is not touched.
    if (addItem.typeAddItem == TypeAddItem::Money && UiManager::ins) UiManager::ins->SetActiveMoney(isMoneyState);
    if (panelAnim) panelAnim->SetBool("isActive", false);
}

void OpenChestManager::VisitFields(FieldVisitor& v) {
    v("panelGo", panelGo);
    v("panelAnim", panelAnim);
    v("chestIconIm", chestIconIm);
    v("itemIconIm", itemIconIm);
    v("itemValueTextUi", itemValueTextUi);
    v("moneySp", moneySp);
    v("openAc", openAc);
    v("isMoneyState", isMoneyState);
    v("weaponGroup", weaponGroup);
    v("weapon", weapon);
    v("buttonGo", buttonGo);
    v("addItem", addItem);
}

void OpenChestManager::VisitOperations(OperationVisitor& v) {
    using Self = OpenChestManager;
    v("OpenChest", this, &Self::OpenChest);
    v("ActiveButton", this, &Self::ActiveButton);
    v("ClickButton", this, &Self::ClickButton);
    v("Deactive", this, &Self::Deactive);
}

}  // namespace lf
