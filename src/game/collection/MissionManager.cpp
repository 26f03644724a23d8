/*
 * Counts game events toward missions and announces those that an event has just completed. Each
 * Add call passes its kind's list to Count, which compares completion flags from before and after
 * and sends a toast for every unit that changed. The flags carry no names, so they are matched to
 * units by their position in All. The badge is lit while at least one mission is complete, and is
 * refreshed after counting, paying, initializing and opening or closing the panel.
 */
#include "game/collection/MissionManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Text.h"
#include "game/collection/MissionUnit.h"
#include "game/collection/NotificationManager.h"
#include "game/collection/OpenChestManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/Sound.h"
#include "game/flow/UiManager.h"
#include "game/mobs/Coin.h"

namespace lf {

MissionManager* MissionManager::Of() { return GameLogic::ins ? GameLogic::ins->missionManager.get() : nullptr; }

bool MissionManager::isCoinsFlying() {
    if (Coin::ins && Coin::ins->isLockAdd) return true;
    return UiManager::ins && UiManager::ins->isFlyingMoney();
}

bool MissionManager::isCashInLocked() {
    if (isCoinsFlying()) return true;
    // The chest screen holds this bool from the moment a reward is opened until its Deactive runs.
    const OpenChestManager* chest = OpenChestManager::ins.get();
    return chest && chest->panelAnim && chest->panelAnim->GetBool("isActive");
}

// Empty references are left out, so a position here is not an index into the three lists. Flags
// from two calls match only if the lists did not change in between.
std::vector<MissionUnit*> MissionManager::All() const {
    std::vector<MissionUnit*> all;
    for (const auto* list : {&headShots, &viewAdds, &killEnemys}) {
        for (const Ref<MissionUnit>& unit : *list) {
            if (unit) all.push_back(unit.get());
        }
    }
    return all;
}

void MissionManager::Initialize() {
    for (MissionUnit* unit : All()) unit->Initialize();
    UpdateUnlockReward();
}

void MissionManager::SetIsActive(bool isActive) {
    if (buttonMissionGo) buttonMissionGo->SetActive(isActive);
}

void MissionManager::Active(bool value) {
    // Applies to closing as well as opening: a press while coins fly is dropped, not delayed.
    if (isCoinsFlying()) return;
    UiManager* ui = UiManager::ins.get();
    if (ui) Sound::Play(ui->menuAs.get(), ui->clickAc);
    Haptics::Light();
    if (value) {
        if (ui) {
            // The state must be read before the display is hidden, since closing the panel
            // restores it from here.
            isMoneyState = ui->ActiveMoney();
            ui->SetActiveMoney(false);
        }
        for (MissionUnit* unit : All()) unit->UpdateInfo();
        if (panelGo) panelGo->SetActive(true);
    } else {
        if (ui) ui->SetActiveMoney(isMoneyState);
        if (panelGo) panelGo->SetActive(false);
    }
    UpdateUnlockReward();
}

void MissionManager::AddHeadshot() {
    Count(headShots);
    onHeadshotCounted.Invoke();
}

void MissionManager::AddViewAds() {
    Count(viewAdds);
    onViewAdsCounted.Invoke();
}

void MissionManager::AddKillEnemy() {
    Count(killEnemys);
    onKillCounted.Invoke();
}

void MissionManager::Count(const std::vector<Ref<MissionUnit>>& missions) {
    // Taken before any unit counts. With flags 0, 1, 0 before and 1, 1, 0 after, only the first
    // unit is announced; the one already complete stays silent.
    prevUnlocks = GetUnlockMission();
    for (const Ref<MissionUnit>& unit : missions) {
        if (unit) unit->AddValue();
    }
    UpdateUnlockReward();
    unlockMissions = GetUnlockMission(prevUnlocks);
    for (const Ref<MissionUnit>& unit : unlockMissions) {
        const std::string info = unit->infoTextUI ? unit->infoTextUI->text : std::string();
        textMission = kToastStart + info + kToastEnd;
        if (NotificationManager::ins) NotificationManager::ins->ActiveMissionNotification(textMission);
    }
}

void MissionManager::UpdateUnlockReward() {
    if (alertGo) alertGo->SetActive(CountMissionComplete() > 0);
}

int MissionManager::CountMissionComplete() const {
    int count = 0;
    for (const MissionUnit* unit : All()) count += unit->isComplete() ? 1 : 0;
    return count;
}

std::vector<bool> MissionManager::GetUnlockMission() const {
    std::vector<bool> flags;
    for (const MissionUnit* unit : All()) flags.push_back(unit->isComplete());
    return flags;
}

std::vector<Ref<MissionUnit>> MissionManager::GetUnlockMission(const std::vector<bool>& prevUnlock) const {
    std::vector<Ref<MissionUnit>> now;
    const std::vector<MissionUnit*> all = All();
    for (size_t i = 0; i < all.size(); ++i) {
        // A unit past the end of the earlier flags is taken as not complete before, so an empty
        // list yields all complete units.
        const bool was = i < prevUnlock.size() && prevUnlock[i];
        if (all[i]->isComplete() && !was) now.emplace_back(all[i]);
    }
    return now;
}

void MissionManager::OnPaid(MissionUnit& unit) {
    (void)unit;
    // MissionUnit::Reward resets the progress before calling here, so the badge is counted from
    // the new state.
    UpdateUnlockReward();
    onMissionPaid.Invoke();
}

void MissionManager::VisitFields(FieldVisitor& v) {
    v("panelGo", panelGo);
    v("buttonMissionGo", buttonMissionGo);
    v("headShots", headShots);
    v("viewAdds", viewAdds);
    v("killEnemys", killEnemys);
    v("alertGo", alertGo);
    v("isMoneyState", isMoneyState);
    v("unlockMissions", unlockMissions);
    v("textColor", textColor);
    v("textMission", textMission);
}

void MissionManager::VisitOperations(OperationVisitor& v) {
    v("IsActive", this, &MissionManager::SetIsActive);
    v("Active", this, &MissionManager::Active);
    v("UpdateUnlockReward", this, &MissionManager::UpdateUnlockReward);
}

}  // namespace lf
