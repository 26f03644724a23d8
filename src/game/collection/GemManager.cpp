/*
 * Keeps the gems' progress and selection in step with the save and draws them on the gem panel.
 * Initialize copies the saved records into the gems, and from then on the gems hold the working
 * state. SelectGem and AddGemProgress change that state, then call Save and UpdateSlots in turn.
 * Gems, slots, icons and selection rings are matched by index, so their lists must be in the same
 * order, though they may differ in length.
 */
#include "game/collection/GemManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/GemParameter.h"
#include "game/collection/GemSlot.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/levels/LevelGem.h"
#include "game/persistence/SaveParameter.h"
#include "game/persistence/SaveSystem.h"

namespace lf {

namespace {
// Takes a pointer to member so that callers can name a clip without first checking that UiManager
// exists; without one, nothing plays.
void Play(Asset<AudioClip> UiManager::*clip) {
    if (UiManager* ui = UiManager::ins.get()) Sound::Play(ui->menuAs.get(), ui->*clip);
}
}  // namespace

void GemManager::Start() { Initialize(); }

// Gives null for an index out of range as well as for an unset entry, so callers can pass the -1
// of NextGemIndex and test only the result.
GemParameter* GemManager::Gem(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= gems.size()) return nullptr;
    return gems[static_cast<size_t>(index)].get();
}

// The save's records, loaded or registered as every collection's are.
void GemManager::Initialize() {
    if (isInitialized_) return;
    SaveSystem* store = SaveSystem::ins.get();
    if (!store) return;
    // Set only once a save system is found, so a call made too early can be repeated later.
    isInitialized_ = true;
    for (const Ref<GemParameter>& gem : gems) {
        if (!gem) continue;
        // A saved record wins over the values set in content; a gem the save does not know is
        // registered with its content values. SaveJson is not called here.
        if (const SaveParameter* saved = store->parameters.Find(gem->name)) {
            gem->progress = saved->progress;
            gem->isSelect = saved->isSelect;
        } else {
            store->parameters.Add(SaveParameter(gem->name, gem->progress, gem->isSelect));
        }
    }
    UpdateSlots();
}

void GemManager::Save() const {
    SaveSystem* store = SaveSystem::ins.get();
    if (!store) return;
    for (const Ref<GemParameter>& gem : gems) {
        // Only records that are already registered are replaced, so a gem Initialize has not
        // registered is left out.
        if (gem && store->parameters.Contains(gem->name)) {
            store->parameters.Replace(SaveParameter(gem->name, gem->progress, gem->isSelect));
        }
    }
    store->SaveJson();
}

void GemManager::Active(bool isActive) {
    Play(&UiManager::clickAc);
    Haptics::Light();
    // The slots are redrawn on opening only; closing leaves them as they are.
    if (isActive) UpdateSlots();
    if (gemPanelAnim) gemPanelAnim->SetBool("isActive", isActive);
}

int GemManager::CountUnlocked() const {
    int count = 0;
    for (const Ref<GemParameter>& gem : gems) count += gem && gem->isUnlock() ? 1 : 0;
    return count;
}

void GemManager::UpdateSlots() {
    const GemParameter* selected = nullptr;
    for (size_t i = 0; i < gemSlots.size(); ++i) {
        GemSlot* slot = gemSlots[i].get();
        const GemParameter* gem = Gem(static_cast<int>(i));
        const bool isOwned = gem && gem->isUnlock();
        if (slot && isOwned) slot->Active(IconOf(static_cast<int>(i)));
        if (slot && !isOwned) slot->Deactive();
        // A selection flag on a gem that is not owned is ignored here, as it is in SelectedBoost.
        const bool isSelected = isOwned && gem->isSelect;
        if (isSelected) selected = gem;
        if (i < selectedGo.size() && selectedGo[i]) selectedGo[i]->SetActive(isSelected);
    }
    const int owned = CountUnlocked();
    const int total = static_cast<int>(gems.size());
    // With 2 of 5 gems owned the bar is filled to 0.4 and the text reads "2/5". The test on total
    // avoids dividing by zero when there are no gems.
    if (progressIm) progressIm->SetFillAmount(total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0.0f);
    if (progressTextUi) progressTextUi->SetText(std::to_string(owned) + "/" + std::to_string(total));
    // With no selected gem the text keeps what it showed before.
    if (infoTextUi && selected) infoTextUi->SetText(selected->info);
    // With a single owned gem there is nothing to switch to, so the button is hidden.
    if (buttonEquipGo) buttonEquipGo->SetActive(owned > 1);
}

void GemManager::SelectGem(int index) {
    GemParameter* chosen = Gem(index);
    if (!chosen || !chosen->isUnlock()) {
        Play(&UiManager::alertAc);
        Haptics::Failure();
        return;
    }
    Play(&UiManager::selectAc);
    Haptics::Selection();
    for (const Ref<GemParameter>& gem : gems) {
        // Sets the chosen gem and clears the others in one pass, which keeps at most one gem
        // selected. It must come before Save, which writes these flags.
        if (gem) gem->isSelect = gem.get() == chosen;
    }
    Save();
    UpdateSlots();
}

// Searches forward from the selected gem, wrapping round at the end, and leaves the change itself
// to SelectGem.
void GemManager::ClickEquip() {
    const int count = static_cast<int>(gems.size());
    int from = -1;
    for (int i = 0; i < count; ++i) {
        if (Gem(i) && Gem(i)->isSelect) from = i;
    }
    for (int step = 1; step <= count; ++step) {
        // With 3 gems and gem 2 selected, step 1 gives (2 + 1 + 3) % 3 = 0. With none selected,
        // from is -1 and step 1 also gives 0. The last step comes back to the selected gem, so a
        // sole owned gem is selected again.
        const int i = (from + step + count) % count;
        if (Gem(i) && Gem(i)->isUnlock()) {
            SelectGem(i);
            return;
        }
    }
    Play(&UiManager::alertAc);
    Haptics::Failure();
}

int GemManager::NextGemIndex() const {
    for (size_t i = 0; i < gems.size(); ++i) {
        if (gems[i] && !gems[i]->isUnlock()) return static_cast<int>(i);
    }
    return -1;
}

Asset<Sprite> GemManager::IconOf(int index) const {
    // A negative index becomes a very large size_t, fails the size test and ends as an empty
    // sprite through Gem. An entry in gemIcons takes precedence over the gem's own icon.
    const size_t i = static_cast<size_t>(index);
    if (i < gemIcons.size() && gemIcons[i]) return gemIcons[i];
    return Gem(index) ? Gem(index)->icon : Asset<Sprite>{};
}

void GemManager::AddGemProgress() {
    if (levelGem) levelGem->Deactive();
    GemParameter* gem = Gem(NextGemIndex());
    if (!gem) {
        Log::Info("gem piece: every gem is owned already");
        return;
    }
    gem->progress += 1;
    // The first gem owned is worn at once.
    if (gem->isUnlock() && CountUnlocked() == 1) gem->isSelect = true;
    // Saved after the selection flag is settled, so that the piece and the selection are written
    // together.
    Save();
    UpdateSlots();
}

void GemManager::ShowLevelGem() {
    const int next = NextGemIndex();
    const GemParameter* gem = Gem(next);
    if (!levelGem || !gem) return;
    if (levelGem->iconIm) levelGem->iconIm->SetSprite(IconOf(next));
    if (levelGemInfoUi) levelGemInfoUi->SetText(gem->info);
    // Only a preview; progress itself is raised by AddGemProgress. A gem with 1 of 3 pieces shows
    // "2/3".
    const int after = std::min(gem->progress + 1, gem->unlockProgress);
    if (levelGemCountUi) levelGemCountUi->SetText(std::to_string(after) + "/" + std::to_string(gem->unlockProgress));
    levelGem->Active();
}

Boost GemManager::SelectedBoost() {
    if (!ins) return {};
    for (const Ref<GemParameter>& gem : ins->gems) {
        // Ownership is checked as well, since the flag may come from the save or from content for
        // a gem that is still locked.
        if (gem && gem->isSelect && gem->isUnlock()) return gem->boost;
    }
    return {};
}

void GemManager::VisitFields(FieldVisitor& v) {
    v("gemPanelAnim", gemPanelAnim);
    v("gemIcons", gemIcons);
    v("gemSlots", gemSlots);
    v("progressIm", progressIm);
    v("progressTextUi", progressTextUi);
    v("levelGem", levelGem);
    v("buttonEquipGo", buttonEquipGo);
    v("gems", gems);
    v("selectedGo", selectedGo);
    v("infoTextUi", infoTextUi);
    v("levelGemInfoUi", levelGemInfoUi);
    v("levelGemCountUi", levelGemCountUi);
}

void GemManager::VisitOperations(OperationVisitor& v) {
    v("Active", this, &GemManager::Active);
    v("SelectGem", this, &GemManager::SelectGem);
    v("ClickEquip", this, &GemManager::ClickEquip);
    v("AddGemProgress", this, &GemManager::AddGemProgress);
    v("ShowLevelGem", this, &GemManager::ShowLevelGem);
}

}  // namespace lf
