#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Routine.h"
#include "game/collection/WeaponGroupsData.h"

namespace lf {

class Parameter;

class Animator;
class RectTransform;
class Template;
class AudioSource;
class Image;
class Text;
class Weapon;
class WeaponGroup;
class WeaponItem;

// The weapon collection: groups reached by the unlock panel's fill after
// won levels and taken for a video; inside an owned group, random draws of
// the weapons not yet owned for money or a video; the selected weapon of
// the selected group is the one carried into levels. Every change is
// written back to the save store at once.
//
// Content gives the groups as `groupsData` (collection/weapon_groups.json)
// and the whip templates they name as `weapons`; Initialize builds one group
// object per entry. Groups set up in the scene directly are kept as they are.
class WeaponManager : public Component {
public:
    LF_COMPONENT(WeaponManager)

    Ref<GameObject> wmPanelGo;
    std::vector<Ref<WeaponGroup>> weaponGroups;  // the index is the group id
    Ref<GameObject> alertGo;                     // badge: something can be bought
    Ref<AudioSource> wmAs;
    Asset<AudioClip> progressAc;   // tick of the progress fill
    Ref<GameObject> buttonShopGo;  // the shop button of the menu
    std::vector<Ref<WeaponItem>> lockWeaponItems;  // candidates of the running draw
    int minIteration = 8;
    int maxIteration = 14;  // exclusive
    float minTimeUnlockItem = 0.08f;
    float maxTimeUnlockItem = 0.35f;
    bool isUnlockItemRandomAnim = false;
    Ref<GameObject> buttonUnlockGo;
    Ref<GameObject> buttonUnlockRVGo;
    Ref<GameObject> buttonUnlockGroupRVGo;
    Ref<GameObject> unlockAllTextGo;
    Ref<Text> buttonUnlockMoneyTextUI;
    int currentUnlockGroupId = -1;
    int unlockKof = 10;
    Ref<Animator> unlockPanelAnim;  // bools "isActive", "isUnlock"
    Ref<Image> progressUnlockIm;
    Ref<Image> iconUnlockIm;
    Ref<Text> unlockTextUi;
    int addValue = 0;
    bool isAddUnlockRV = false;
    bool isAnimUnlock = false;
    float timeUnlockAnim = 1.0f;
    float currentTimeUnlockAnim = 0;
    float timeHaptic = 0.1f;
    float currentTimeHaptic = 0;
    Ref<GameObject> buttonNextGo;
    Ref<GameObject> buttonAdd20RVGo;
    Ref<GameObject> equipButtonGo;
    Ref<GameObject> progessGo;
    // Equipped at start while no group selects an owned weapon, so that a
    // level is never played bare-handed.
    Ref<Weapon> startWeapon;
    Asset<WeaponGroupsData> groupsData;
    std::vector<Ref<Weapon>> weapons;  // the templates groupsData names
    // The shop's widgets, one per group and one per item, made from content
    // when the groups are built: a group template carries a WeaponGroup with
    // its card (weaponGroupPanelRt) and its page (weaponGroupPanelGo), an item
    // template a WeaponItem; cards stand in a row under groupsRt, items in
    // rows of itemColumns on their group's page.
    Asset<Template> groupTemplate;
    Asset<Template> itemTemplate;
    Ref<RectTransform> groupsRt;
    float groupSpacing = 260;
    int itemColumns = 3;
    Vec2 itemSpacing{300, 330};
    // The unlock panel's fill is the group's picture in colour (rather than a bar).
    bool isFillIcon = false;

    // Shows or hides the shop button (menus on, play off).
    void SetIsActive(bool isActive);
    void Initialize();
    void RefreshSaveParameters();
    void ActiveWMP(bool isActive);

    void SelectGroup(int id);
    // The shop's arrows and swipes: the next (or previous) group that can be
    // shown, past the locked ones; the refusal when there is none.
    void SelectNextGroup();
    void SelectPreviousGroup();
    void SelectWeapon(int id);
    // Equips an owned weapon of the collection by its name, selecting its
    // group. A name the collection does not hold changes nothing.
    void SelectWeapon(const std::string& name);

    Weapon* GetWeapon(const std::string& name) const;
    // The weapon the collection's selection puts in hand: the chosen weapon of
    // the shown group, or of the first owned group while the shown one is only
    // reached; none when nothing owned is chosen.
    Weapon* CarriedWeapon() const;
    std::vector<Ref<Weapon>> GetLockWeaponList() const;
    int GetSelectedGroupId() const;
    WeaponGroup* GetWeaponGroup(const std::string& value) const;
    WeaponGroup* GetWeaponGroup(const Weapon& weapon) const;
    int GetGroupId(const std::string& name) const;
    WeaponItem* GetWeaponItem(int id) const;
    int GetUnlockGroupId() const;
    WeaponGroup* Group(int id) const;

    void ActiveUnlockPanel(bool isActive);
    void AddUnlock(int value);
    void AddUnlockRV(int value);
    // The fill after a won level: the content's value for the level just won.
    void AddUnlockLevel();

    void ActiveNextButton();
    void ActiveNextButton(bool value);
    void ActiveButtonEquip();
    void ActiveButtonUnlockRVRandom();
    void UpdateInfo();
    void ActiveAlert();

    void ClickUnlockItemRandomButton();
    void UnlockItemRandom(bool isAd);
    void ClickNextButton();
    void ClickAdd20RVButton();
    void ClickEquipButton();
    void ClickUnlockGroupButton();
    void Equip();
    void UnlockGroup();
    void UnlockGroup(const std::string& nameGroup);
    void ActiveTimer();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    bool IsUnlockGroup(int id) const;
    void BuildGroups();
    void BuildGroup(const WeaponGroupsData::Group& data, size_t index);
    WeaponGroup& MakeGroupObject(const std::string& name);
    WeaponItem& MakeItemObject(WeaponGroup& group, const std::string& name);
    void LayOutWidgets();
    void StepGroup(int direction);
    Weapon* FindTemplate(const std::string& name) const;
    // Every group's and weapon's save record, groups first.
    std::vector<Parameter*> Records() const;
    void LoadRecords();
    void SetFill(const WeaponGroup& group, int progress);
    void EquipWeapon(const WeaponItem& item) const;
    void ShowWorldMapOrTransition() const;
    void CloseUnlockPanelAndGoOn();
    void SendUnlockEvent(const WeaponGroup& group) const;
    // Makes the group at `id` the player's and selects it; false when there is none.
    bool TakeGroup(int id);
    bool ShowVideo(const std::string& placement, int kind);
    WeaponItem* DrawWinner();
    Routine UnlockItemRandomAnim(WeaponItem* winner);
    Routine AddUnlockAnim();

    bool isBuilt_ = false;
};

}  // namespace lf
