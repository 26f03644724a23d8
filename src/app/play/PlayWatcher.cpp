/*
 * Polls the game after each frame and keeps a ledger of levels and restarts. New analytics events
 * open and close the entries in levels_, and the weapon, trial and money checks then write into
 * the newest entry. Kills, head shots and paid missions arrive between those polls, through
 * listeners that OnLaunch puts on the scene's mission manager. OnLaunch therefore has to run at
 * each launch, before the frames it should count.
 */
#include "app/play/PlayWatcher.h"

#include <cmath>

#include "app/play/GameView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/collection/MissionManager.h"
#include "game/collection/TrialWhip.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/levels/Level.h"
#include "game/mobs/Bullet.h"
#include "game/services/Analytics.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WhipRocket.h"

namespace lf {

namespace {

constexpr const char* kStagePrefix = "stage_";

// "stage_12" → 12; 0 for anything else.
int StageNumber(const std::string& stage) {
    // rfind with position 0 matches at the very start or not at all, so "my_stage_3" gives 0.
    if (stage.rfind(kStagePrefix, 0) != 0) return 0;
    const std::string digits = stage.substr(std::char_traits<char>::length(kStagePrefix));
    // Nine digits at most keep std::stoi inside an int: 999999999 fits, while ten digits could
    // overflow and throw. "stage_" and "stage_12a" also end here with 0.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(digits);
}

double Rounded(double seconds) { return std::round(seconds * 1000) / 1000; }

// A level is lost to a bullet that reached the player or else to an enemy's kick.
const char* LossCause() {
    const Level* level = GameLogic::ins ? GameLogic::ins->gameLevel.get() : nullptr;
    const Transform* loose = level ? level->otherParentT.get() : nullptr;
    if (!loose) return "enemy";
    for (const Transform* child : loose->children()) {
        const Bullet* bullet = child->gameObject().GetComponent<Bullet>();
        if (bullet && bullet->isDoneTarget) return "bullet";
    }
    return "enemy";
}

}  // namespace

void PlayWatcher::OnLaunch(Scene& scene, double now) {
    (void)scene;
    // A strike cut off by the restart must not hide the rise of the first strike in the new scene.
    wasAiming_ = false;
    // A level already won or lost keeps its own end time; one still running stays "unfinished" and
    // stops here.
    if (Level* l = Current(); l && l->ended < 0) l->ended = now;
    if (launches_++ > 0) {
        // shown_ still holds what the last frame before the restart displayed. WatchProgress adds
        // "after" to this entry once the new launch has run a frame.
        restarts_.push_back({{"time", Rounded(now)}, {"before", shown_}});
        isRestartOpen_ = true;
    }
    MissionManager* missions = GameLogic::ins ? GameLogic::ins->missionManager.get() : nullptr;
    if (!missions) return;
    // The listeners go with the scene's manager: nothing to remove.
    missions->onKillCounted.AddListener([this] {
        // The entry is looked up when the kill happens, not when the listener is added. The lambda
        // holds this, so the watcher must outlive the manager.
        if (Level* l = Current()) ++l->kills;
    });
    missions->onHeadshotCounted.AddListener([this] {
        if (Level* l = Current()) ++l->headshots;
    });
    missions->onMissionPaid.AddListener([this] { ++missionsPaid_; });
}

void PlayWatcher::AfterFrame(double now) {
    // Goes first, so that a level started in this frame already has its entry when the checks
    // below look for the current one.
    ReadAnalytics(now);
    WatchWeapon();
    WatchTrial();
    WatchProgress();
}

// The whip lent in a level is the one the trial offer holds out while the player carries it.
void PlayWatcher::WatchTrial() {
    const TrialWhip* trial = GameLogic::ins ? GameLogic::ins->trialWhip.get() : nullptr;
    Level* l = Current();
    if (trial && trial->isLent && l && l->ended < 0) l->lent = trial->trialWeaponName;
}

void PlayWatcher::WatchProgress() {
    const UiManager* ui = UiManager::ins.get();
    const int money = ui ? ui->Money() : 0;
    shown_ = {{"level", ui ? ui->Level() : 0}, {"money", money}};
    // Not tied to ended, so a reward paid after the win still reaches this entry until the next
    // Start event adds another.
    if (Level* l = Current()) l->moneyNow = money;
    if (!isRestartOpen_) return;
    // The flag is raised right after a push_back, so back() has an entry to fill.
    restarts_.back()["after"] = shown_;
    isRestartOpen_ = false;
}

void PlayWatcher::ReadAnalytics(double now) {
    const auto& events = Analytics::events();
    // The index survives between calls, so an event is handled once. This holds as long as the
    // event list only grows while the watcher lives.
    for (; analyticsRead_ < events.size(); ++analyticsRead_) {
        const AnalyticsEvent& e = events[analyticsRead_];
        if (e.service != TypeAnalytics::Progression) continue;
        const int stage = StageNumber(e.name);
        if (e.status == TypeProgressionStatus::Start) {
            const bool isBonus = GameLogic::ins && GameLogic::ins->isExclusiveLevel();
            const int money = UiManager::ins ? UiManager::ins->Money() : 0;
            levels_.push_back({.level = stage, .bonus = isBonus, .began = now, .moneyAtStart = money, .moneyNow = money});
            continue;
        }
        Level* l = Current();
        if (!l) continue;
        // A later verdict in the same entry replaces the earlier one: a level failed, revived and
        // then completed ends up "won", with the later end time.
        if (e.status == TypeProgressionStatus::Complete) l->result = "won";
        if (e.status == TypeProgressionStatus::Fail) {
            l->result = "lost";
            l->lostTo = LossCause();
        }
        l->ended = now;
    }
}

// A strike is the weapon going from rest into a strike; one cannot begin
// before the last has ended, so each rise is one strike.
void PlayWatcher::WatchWeapon() {
    const Weapon* weapon = GameView::PlayerWeapon();
    const bool isAiming = weapon && weapon->IsAim();
    Level* l = Current();
    // Counts rising edges: readings of false, true, true, false, true make two strikes. With no
    // weapon the reading is false.
    if (isAiming && !wasAiming_ && l) ++l->strikes;
    wasAiming_ = isAiming;
    // The name is refreshed while the level runs and keeps its last value afterwards, so a change
    // of whip after the end does not alter the entry.
    if (weapon && l && l->ended < 0 && GameLogic::ins && GameLogic::ins->isGame) l->weapon = weapon->Name();
    // The cast gives null for another kind of whip and for no weapon at all, and both read as no
    // volley.
    const auto* rocketWhip = dynamic_cast<const WhipRocket*>(weapon);
    const bool isVolley = rocketWhip && rocketWhip->isMultiAtackActive;
    if (isVolley && !wasVolley_ && l) ++l->volleys;
    wasVolley_ = isVolley;
}

int PlayWatcher::wins() const {
    int n = 0;
    for (const Level& l : levels_) n += l.result == "won" ? 1 : 0;
    return n;
}

nlohmann::ordered_json PlayWatcher::LevelsJson(double now) const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // A level still running is measured up to now: began 10, ended -1 and now 12.3456 give 2.346
    // seconds. Money is the difference on the counter, so it is negative when more was spent than
    // earned.
    for (const Level& l : levels_) {
        out.push_back({{"level", l.level},
                       {"bonus", l.bonus},
                       {"result", l.result},
                       {"lostTo", l.lostTo.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(l.lostTo)},
                       {"seconds", Rounded((l.ended >= 0 ? l.ended : now) - l.began)},
                       {"strikes", l.strikes},
                       {"kills", l.kills},
                       {"headshots", l.headshots},
                       {"lent", l.lent.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(l.lent)},
                       {"weapon", l.weapon},
                       {"volleys", l.volleys},
                       {"money", l.moneyNow - l.moneyAtStart}});
    }
    return out;
}

}  // namespace lf
