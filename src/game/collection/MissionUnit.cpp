/*
 * Runs one mission from count to payment, with its Parameter holding the progress and the save
 * store keeping a copy. Initialize loads the saved copy or adds a first one. AddValue and
 * ResetParameter change the progress and go through RefreshSaveParameters, which writes the store
 * and redraws the row. ClickReward checks that paying is possible now; Reward then opens the chest
 * screen, moves to the next reward, restarts the count and tells MissionManager.
 */
#include "game/collection/MissionUnit.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/MissionManager.h"
#include "game/collection/OpenChestManager.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/levels/ProgressPanel.h"
#include "game/persistence/Parameter.h"
#include "game/persistence/SaveParameter.h"
#include "game/persistence/SaveSystem.h"

namespace lf {

namespace {
// Takes a pointer to a UiManager member rather than a clip, so the clip is read only once the UI
// is known to exist.
void Play(const Asset<AudioClip> UiManager::*clip) {
    if (UiManager* ui = UiManager::ins.get()) Sound::Play(ui->menuAs.get(), ui->*clip);
}
}  // namespace

bool MissionUnit::isComplete() const { return parameter && parameter->isUnlock(); }

const AddItem* MissionUnit::CurrentItem() const {
    if (addItems.empty()) return nullptr;
    // Clamped because currentItemId can also be set through VisitFields: with two rewards, 5 gives
    // index 1 and -1 gives index 0.
    return &addItems[static_cast<size_t>(std::clamp(currentItemId, 0, static_cast<int>(addItems.size()) - 1))];
}

void MissionUnit::Initialize() {
    SaveSystem* store = SaveSystem::ins.get();
    if (!parameter || !store) return;
    if (const SaveParameter* saved = store->parameters.Find(parameter->name)) {
        parameter->SetParameter(*saved);
    } else {
        store->parameters.Add(SaveParameter(*parameter));
    }
    store->SaveJson();
    // isSelect records that the first reward has been given, so the row resumes at index 1. With a
    // single reward there is no index 1 and it stays at 0.
    currentItemId = parameter->isSelect && addItems.size() >= 2 ? 1 : 0;
    UpdateInfo();
}

void MissionUnit::UpdateInfo() {
    if (!parameter) return;
    if (progressPanel) progressPanel->SetProgress2(parameter->progress, parameter->maxProgress);
    const std::vector<Vec4>& colours = isComplete() ? buttonColOn : buttonColOff;
    // Stops at the shorter list; an image without a colour of its own keeps the one it has.
    for (size_t i = 0; i < buttonIm.size() && i < colours.size(); ++i) {
        if (buttonIm[i]) buttonIm[i]->color = colours[i];
    }
    const AddItem* item = CurrentItem();
    if (iconRewardIm && item) iconRewardIm->SetSprite(item->chestIcon);
    if (LightGo) LightGo->SetActive(item && item->typeAddItem == TypeAddItem::Whip);
}

void MissionUnit::AddValue() {
    // A full mission ignores further events until it is paid, and skips the save and redraw as
    // well.
    if (!parameter || parameter->progress >= parameter->maxProgress) return;
    parameter->progress += 1;
    RefreshSaveParameters();
}

void MissionUnit::RefreshSaveParameters() {
    SaveSystem* store = SaveSystem::ins.get();
    if (store && parameter) {
        // Only an existing entry is replaced; Initialize is what adds it.
        if (store->parameters.Contains(parameter->name)) store->parameters.Replace(SaveParameter(*parameter));
        store->SaveJson();
    }
    UpdateInfo();
}

void MissionUnit::ClickReward() {
    // While coins fly or the chest screen shows a reward, a second chest
    // would take the screen from the first: its reward would be lost and
    // this mission reset without pay.
    if (MissionManager::isCashInLocked()) return;
    if (!isComplete()) {
        Play(&UiManager::alertAc);
        Haptics::Failure();
        return;
    }
    Play(&UiManager::selectAc);
    Haptics::Light();
    Reward();
}

void MissionUnit::Reward() {
    const AddItem* item = CurrentItem();
    if (item) {
        if (!OpenChestManager::ins) {
            Log::Warn("mission {}: no chest screen to pay through; kept complete", parameter ? parameter->name : "");
            // Leaves before the reset below, so the progress stays full and the reward can still
            // be claimed later.
            return;
        }
        // The item is handed over before the index moves on. With two rewards the index goes 0, 1,
        // 1.
        OpenChestManager::ins->Active(*item);
        currentItemId = std::min(currentItemId + 1, static_cast<int>(addItems.size()) - 1);
        // Remembered, so that a restart goes on with the second reward
        // rather than giving the first again.
        if (parameter && currentItemId > 0) parameter->isSelect = true;
    }
    // Also reached when no rewards are listed: the count then restarts without a chest. The save
    // made here stores the isSelect set above too, so it has to come after it.
    ResetParameter();
    if (MissionManager* manager = MissionManager::Of()) manager->OnPaid(*this);
}

void MissionUnit::ResetParameter() {
    if (parameter) parameter->progress = 0;
    RefreshSaveParameters();
}

void MissionUnit::VisitFields(FieldVisitor& v) {
    v("unitGo", unitGo);
    v("parameter", parameter);
    v("infoTextUI", infoTextUI);
    v("buttonColOff", buttonColOff);
    v("buttonColOn", buttonColOn);
    v("buttonIm", buttonIm);
    v("progressPanel", progressPanel);
    v("iconRewardIm", iconRewardIm);
    v("addItems", addItems);
    v("currentItemId", currentItemId);
    v("LightGo", LightGo);
}

void MissionUnit::VisitOperations(OperationVisitor& v) {
    v("ClickReward", this, &MissionUnit::ClickReward);
    v("UpdateInfo", this, &MissionUnit::UpdateInfo);
}

}  // namespace lf
