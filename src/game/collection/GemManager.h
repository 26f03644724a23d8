#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/SingleInstance.h"
#include "engine/ui/Sprite.h"
#include "game/collection/Boost.h"

namespace lf {

class Animator;
class GemParameter;
class GemSlot;
class Image;
class LevelGem;
class Text;

// The gems and their panel. Each gem's record lives in the save under its
// name (progress, and the one selected gem); a gem chest adds a piece to the
// first gem not yet owned. Slot i shows gem i once it is owned; pressing an
// owned gem's slot selects it, and the selected gem's boost acts on every
// strike (SelectedBoost).
class GemManager : public Component, public SingleInstance<GemManager> {
public:
    LF_COMPONENT(GemManager)

    Ref<Animator> gemPanelAnim;  // bool "isActive"
    std::vector<Asset<Sprite>> gemIcons;
    std::vector<Ref<GemSlot>> gemSlots;
    Ref<Image> progressIm;
    Ref<Text> progressTextUi;
    Ref<LevelGem> levelGem;  // the level-end gem display
    Ref<GameObject> buttonEquipGo;
    std::vector<Ref<GemParameter>> gems;
    std::vector<Ref<GameObject>> selectedGo;  // the ring on the selected gem's slot
    Ref<Text> infoTextUi;
    Ref<Text> levelGemInfoUi;   // the level gem's caption: the gem the piece goes to
    Ref<Text> levelGemCountUi;  // its pieces once this one is in, "2/3"

    void Awake() override { ins = this; }
    void Start() override;

    void Active(bool isActive);
    void Initialize();
    void UpdateSlots();
    void SelectGem(int index);
    // Selects the next owned gem after the selected one.
    void ClickEquip();
    // One piece toward the first gem not yet owned (a gem chest's reward);
    // the level gem showing it leaves.
    void AddGemProgress();
    // The level gem shows the gem the chest's piece is for, before it is taken.
    void ShowLevelGem();
    // The first gem not yet owned; -1 once every gem is.
    int NextGemIndex() const;
    int CountUnlocked() const;
    // The selected, owned gem's boost; none without one.
    static Boost SelectedBoost();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    GemParameter* Gem(int index) const;
    Asset<Sprite> IconOf(int index) const;
    void Save() const;
    bool isInitialized_ = false;
};

}  // namespace lf
