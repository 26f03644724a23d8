#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class MissionUnit;

// The missions of three kinds: head shots, watched videos and kills. Every
// mission of a kind counts each event; one that reaches its target raises a
// toast and lights the badge on the missions button, and is cashed in from
// the missions panel. Completion flags always list the head shots, then the
// videos, then the kills.
class MissionManager : public Component {
public:
    LF_COMPONENT(MissionManager)

    Ref<GameObject> panelGo;
    Ref<GameObject> buttonMissionGo;
    std::vector<Ref<MissionUnit>> headShots;
    std::vector<Ref<MissionUnit>> viewAdds;
    std::vector<Ref<MissionUnit>> killEnemys;
    Ref<GameObject> alertGo;
    bool isMoneyState = false;
    std::vector<bool> prevUnlocks;
    std::vector<Ref<MissionUnit>> unlockMissions;
    Vec4 textColor{1, 1, 1, 1};
    std::string textMission;

    // Told of every count and of every mission paid, for whatever watches a
    // run (a scenario's report); code listeners only, so no content fields.
    EventHook<> onHeadshotCounted;
    EventHook<> onKillCounted;
    EventHook<> onViewAdsCounted;
    EventHook<> onMissionPaid;

    static constexpr const char* kToastStart = "任务：<color=#9DFF7C>";
    static constexpr const char* kToastEnd = "</color>\n已完成";

    MissionManager() { SkipFrameHooks(); }

    // The scene's manager, reached through GameLogic.
    static MissionManager* Of();
    // Coins are flying to the counter (a chest's, a level's), or the chest
    // screen shows a reward: opening the panel and cashing in wait.
    static bool isCoinsFlying();
    static bool isCashInLocked();

    void Initialize();
    void SetIsActive(bool isActive);
    void Active(bool value);
    void AddHeadshot();
    void AddViewAds();
    void AddKillEnemy();
    void UpdateUnlockReward();
    int CountMissionComplete() const;
    std::vector<bool> GetUnlockMission() const;
    std::vector<Ref<MissionUnit>> GetUnlockMission(const std::vector<bool>& prevUnlock) const;
    void OnPaid(MissionUnit& unit);

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    std::vector<MissionUnit*> All() const;
    void Count(const std::vector<Ref<MissionUnit>>& missions);
};

}  // namespace lf
