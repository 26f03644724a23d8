#include "app/play/AutoplayBot.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/GameScene.h"
#include "app/play/ConditionCheck.h"
#include "app/play/GameSession.h"
#include "app/play/GameView.h"
#include "app/play/PlayWatcher.h"
#include "app/play/ScenarioPlayer.h"
#include "app/play/TargetResolver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/collection/MissionManager.h"
#include "game/collection/MissionUnit.h"
#include "game/collection/RateUsManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/UiManager.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/MobParameter.h"
#include "game/mobs/TypeDO.h"
#include "game/player/Player.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {

using TypeAction = ScenarioStep::TypeAction;
using TypeTarget = ScenarioTarget::TypeTarget;
using TypeClause = ScenarioCondition::TypeClause;

constexpr double kRestSeconds = 0.15;       // between moves, as a hand lifts and aims again
constexpr double kSettleSeconds = 0.5;      // the view turns to the enemies after a walk; aim once it is still
constexpr double kAfterLevelSeconds = 30;   // the end screens, a watched video included, may take this long
// No level, revives included, takes a player this long: one that does has
// stalled, and the run ends there instead of idling out its time.
constexpr double kStalledLevelSeconds = 600;
constexpr float kHoldSeconds = 0.3;         // past the touch area's hold time
constexpr float kGripTimeout = 1.2f;        // the lash reaches and grips within this
constexpr float kThrowSeconds = 0.45f;
constexpr float kShieldDragSeconds = 0.2f;  // the shield comes off at the drag's first move
constexpr float kFlingSeconds = 0.5f;       // a gripped bolt is lined up on an enemy, let go at the latest after this
constexpr float kLinedUpDegrees = 2.0f;     // and at once when it flies this near the enemy's middle
// A bolt closer than this (real seconds from the eyes) is swatted with a
// tap, which meets it sooner than a grip; so is one with another close
// behind it, which a grip, a fling and the lash's return would leave no time for.
constexpr float kSwatBelow = 0.5f;
constexpr float kSecondBoltBelow = 1.1f;
constexpr float kSwatSeconds = 0.03f;
constexpr double kRetrySeconds = 0.03;      // after a missed bolt: at it again as soon as the lash is back
// A bolt this near (real seconds), seen or not, leaves no time for a slower
// move: none is begun and one under way is given up, so the lash is ready
// when the bolt shows. A held bolt is let go at once for one this near.
constexpr float kBoltNearSeconds = 1.2f;
constexpr float kLetGoForBolt = 0.8f;
constexpr float kThrowOffEdge = 0.3f;       // the chance, when a standing body is near an edge
constexpr float kNearEdge = 1.5f;           // metres from the body to the edge: a short swing takes it over
constexpr float kSwipePastEdge = 10;        // where the throw's drag aims, in metres past the edge
// The rocket whip: with this many enemies in reach the bot holds a rocket and
// sweeps the view across them, by its own draw this often, before letting go.
constexpr int kVolleyEnemies = 2;
constexpr float kVolleyShare = 0.6f;
constexpr float kSweepSeconds = 0.5f;
constexpr float kSweepSide = 0.3f;  // share of the screen's width the finger sweeps either way
// An enemy this near the point it walks to (about two seconds of walking
// and the kick) is struck before any gunner: its kick ends the level sooner
// than a bolt would.
constexpr float kAboutToKick = 2.5f;
// A strike ray reaches this far from the camera; farther enemies are left
// to walk up rather than lashed at in vain.
constexpr float kReach = 10;

// The buttons that carry play on, in the order a player would press them.
// The revive asks for a video and is left alone.
constexpr const char* kProceedButtons[] = {
    "/Ads/Interstitial/Close",
    "/Hud/NoInternet",
    "/Hud/ChestScreen/Take",
    "/Hud/EndScreens/Completed/Next",
    "/Hud/Map/Next",
    "/Hud/EndScreens/Failed/TryAgain",
    "/Hud/EndScreens/Failed/TryAgainAd",
    "/Hud/RateUs/Thanks/Card/Ok",
    "/Hud/UnlockPanel/Card/Next",
    "/Hud/UnlockPanel/Card/Add20/Skip",
    // a shop the bot drew in and that is still open
    "/Hud/Shop/Card/Close",
    "/Hud/SkinShop/Panel/Close",
};

// The unlock panel's video for 20 more points, taken this often when offered.
constexpr const char* kUnlockVideoPath = "/Hud/UnlockPanel/Card/Add20/Video";
constexpr float kUnlockVideoShare = 0.25f;

constexpr const char* kMissionButton = "/Hud/MissionButton";
constexpr const char* kMissionsClose = "/Hud/Missions/Card/Close";

// The menu's two shops: their button, the badge lit while money buys a draw,
// the draw and the close buttons.
struct Shop {
    const char* button;
    const char* badge;
    const char* draw;
    const char* close;
};
constexpr Shop kShops[] = {
    {"/Hud/ShopButton", "/Hud/ShopButton/Alert", "/Hud/Shop/Card/Draw", "/Hud/Shop/Card/Close"},
    {"/Hud/SkinButton", "/Hud/SkinButton/Badge", "/Hud/SkinShop/Panel/Draw", "/Hud/SkinShop/Panel/Close"},
};

constexpr const char* kRateStarPath = "/Hud/RateUs/Rating/Star";
// The keep-or-return panel of a lent whip: keeping asks for a video.
constexpr const char* kTrialKeep = "/Hud/TrialPanel/Card/Buttons/Keep";
constexpr const char* kTrialReturn = "/Hud/TrialPanel/Card/Buttons/Return";
// A video the bot asked for is watched to its end, when it pays, then closed.
constexpr const char* kVideoClose = "/Ads/RewardedVideo/Card/Close";
constexpr const char* kVideoDone = "/Ads/RewardedVideo/Card/Screen/Done";
constexpr const char* kNoInternet = "/Hud/NoInternet";
// The world map's bonus offer: watching asks for a video.
constexpr const char* kMap = "/Hud/Map";
constexpr const char* kBonusWatch = "/Hud/Map/Offer/Card/Watch";
constexpr const char* kBonusSkip = "/Hud/Map/Offer/Card/Skip";
// With no video to be had, the bot asks again as the next one loads, a few
// times, before it skips the offer.
constexpr int kBonusAsks = 8;
constexpr double kBonusRetrySeconds = 5;

bool isActive(Scene& scene, const char* path) {
    const GameObject* g = scene.Find(path);
    return g && g->activeInHierarchy();
}

ScenarioTarget Ui(const char* path) {
    ScenarioTarget t;
    t.type = TypeTarget::Ui;
    t.uiPath = path;
    return t;
}

// The reward panels of a won level's treasure: a plain take button, or a
// video button with a no-thanks link under it.
constexpr const char* kRewardCards[] = {
    "/Hud/Rewards/MoneyPanel/Card",
    "/Hud/Rewards/WeaponPanel/Card",
    "/Hud/Rewards/GemPanel/Card",
};
constexpr float kTakeVideo = 0.5f;  // the chance the bot watches a video for the reward

ScenarioTarget Enemy(TypeTarget type, bool isOther = false) {
    ScenarioTarget t;
    t.type = type;
    t.isOtherEnemy = isOther;
    return t;
}

// The head, or, hidden behind cover, the part of the body in view.
ScenarioTarget Strike() {
    ScenarioTarget t = Enemy(TypeTarget::EnemyHead);
    t.isSeenPart = true;
    return t;
}

ScenarioTarget BulletTarget() {
    ScenarioTarget t;
    t.type = TypeTarget::Bullet;
    return t;
}

// The moves a bolt coming at the player cuts short: it comes first.
bool isCutShortByBolt(const std::string& kind) {
    return kind == "shield off" || kind == "throw off edge" || kind == "rocket volley";
}

// A bolt on the screen, or one nearly there from wherever it comes.
bool isBoltComing() {
    return GameView::IncomingBullet() != nullptr || GameView::SecondsToNextBolt() < kBoltNearSeconds;
}

// The hold check runs on game time: in slow motion it takes longer.
float HoldSeconds() {
    return kHoldSeconds / std::clamp(Time::timeScale(), 0.15f, 1.0f);
}

ScenarioStep Step(TypeAction action, std::vector<ScenarioTarget> targets, float seconds) {
    ScenarioStep s;
    s.action = action;
    s.targets = std::move(targets);
    s.seconds = seconds;
    return s;
}

// Hold a body by its main zone, drag it to `to` once gripped, let go.
std::vector<ScenarioStep> Throw(const ScenarioTarget& to, float seconds = kThrowSeconds) {
    ScenarioStep grip = Step(TypeAction::Drag, {to}, seconds);
    grip.when.clauses.push_back({TypeClause::Gripping, "gripping"});
    grip.timeout = kGripTimeout;
    return {Step(TypeAction::Hold, {Enemy(TypeTarget::EnemyMainZone)}, kHoldSeconds), grip,
            Step(TypeAction::Wait, {}, 0.1f), Step(TypeAction::Release, {}, 0)};
}

// Near enough to strike, and on the screen to be touched.
bool isRocketWhip() {
    const Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
    const Weapon* weapon = player ? player->gameWeapon.get() : nullptr;
    return weapon && weapon->typeWeapon == TypeWeapon::Rocket;
}

bool isWithinReach(const AimMarker& zone) {
    const Camera* camera = GameView::ViewCamera();
    if (!camera) return false;
    const Vec3 at = GameView::AimPoint(zone);
    if (glm::length(at - camera->transform().position()) > kReach) return false;
    return TargetResolver::WorldToScreen(at, TargetResolver::TypeUse::Press).has_value();
}

}  // namespace

AutoplayBot::AutoplayBot(int levels, uint32_t seed, const PlayWatcher& watcher)
    : levels_(levels), random_(seed ^ 0x9E3779B9u), watcher_(&watcher) {
    if (random_ == 0) random_ = 1;
}

AutoplayBot::AutoplayBot(uint32_t seed) : levels_(0), random_(seed ^ 0x9E3779B9u), watcher_(nullptr) {
    if (random_ == 0) random_ = 1;
}

void AutoplayBot::Stop(Scene& scene) {
    if (player_) player_->LiftFinger(scene);
    player_.reset();
}

AutoplayBot::~AutoplayBot() = default;

// xorshift32: the bot's own choices, the same on every platform.
float AutoplayBot::Draw() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void AutoplayBot::BeforeFrame(GameSession& session) {
    const double now = session.runTime();
    now_ = now;
    if (RunPlan(session)) return;
    const bool isLevelsDone = CheckFinished(now);
    if (isFinished_ || now < restUntil_) return;
    // After the last level the bot still presses on through its reward, so
    // that the game moves on and the reward is counted.
    if (isLevelsDone && !CarryOn(session.scene())) return;
    if (!isLevelsDone) Choose(session.scene(), now);
    RunPlan(session);
}

// True while a plan is still under way this frame.
bool AutoplayBot::RunPlan(GameSession& session) {
    if (!player_) return false;
    if (isPlanOver(session.runTime())) {
        player_->LiftFinger(session.scene());
        player_.reset();
        restUntil_ = session.runTime() + kRetrySeconds;
        return false;
    }
    player_->BeforeFrame(session);
    if (!player_->isFinished()) return true;
    // A grip that never came: let go and think again.
    player_->LiftFinger(session.scene());
    player_.reset();
    restUntil_ = session.runTime() + kRestSeconds;
    return false;
}

// A plan to end at once: a slow move while a bolt comes at the player; a
// held bolt lined up on its enemy (lifting the finger lets it go); a grip
// at a bolt whose lash flew at something else (the bolt slipped past the
// finger) or never left (the press came too soon), to be tried again.
bool AutoplayBot::isPlanOver(double now) const {
    if (isCutShortByBolt(planKind_)) return isBoltComing() && !GameView::isGripping();
    if (planKind_ != "bullet") return false;
    // Lined up, or another bolt nearly there: lifting the finger lets it go.
    if (GameView::isGripping()) {
        return GameView::FlingError() < kLinedUpDegrees || GameView::SecondsToNextBolt() < kLetGoForBolt;
    }
    const Weapon* weapon = GameView::PlayerWeapon();
    if (!weapon) return false;
    if (!weapon->IsAim()) return now - planBegan_ > planHold_ + 0.1;
    const AimMarker* zone = weapon->targetAimMarker.get();
    const MobParameter* mob = zone ? zone->mobParameter.get() : nullptr;
    return !mob || mob->typeDO != TypeDO::Bullet;
}

bool AutoplayBot::CheckStalled(double now) {
    if (!watcher_ || watcher_->levels().empty()) return false;
    const PlayWatcher::Level& last = watcher_->levels().back();
    if (last.result != "unfinished" || now - last.began < kStalledLevelSeconds) return false;
    stalled_ = "level " + std::to_string(last.level) + (last.bonus ? " (bonus)" : "") + " stalled";
    isFinished_ = true;
    return true;
}

bool AutoplayBot::CheckFinished(double now) {
    if (!watcher_) return false;
    if (CheckStalled(now)) return true;
    int ended = 0;
    for (const auto& l : watcher_->levels()) ended += l.result == "unfinished" ? 0 : 1;
    if (ended < levels_) return false;
    if (lastEnded_ < 0) lastEnded_ = now;
    // The last level's reward is counted once the game has moved on.
    const std::string state = GameScene::State();
    isFinished_ = state == "ready" || now - lastEnded_ > kAfterLevelSeconds;
    return true;
}

// What a player does on the screens after a level, before the next one.
bool AutoplayBot::CarryOn(Scene& scene) {
    return AnswerTrial(scene) || CloseWatchedVideo(scene) || PressShownButton(scene) || AnswerRatePrompt(scene);
}

void AutoplayBot::Choose(Scene& scene, double now) {
    if (watcher_ && ChooseOnScreens(scene)) return;
    Fight(now);
}

// True when a move on the screens around the levels was begun.
bool AutoplayBot::ChooseOnScreens(Scene& scene) {
    if (AnswerTrial(scene)) return true;
    if (CloseWatchedVideo(scene)) return true;
    if (TakeUnlockVideo(scene)) return true;
    if (PressShownButton(scene)) return true;
    if (AnswerRatePrompt(scene)) return true;
    const std::string state = GameScene::State();
    if (state == "ready" && (CashInMission(scene) || GoShopping(scene))) return true;
    if (state != "ready" || !ConditionCheck::isUiShown(scene, "/Hud/StartArea")) return false;
    ScenarioTarget centre;
    centre.type = TypeTarget::ScreenFraction;
    centre.point = Vec2(0.5f, 0.5f);
    Begin("start", {Step(TypeAction::Tap, {centre}, 0.05f)});
    return true;
}

void AutoplayBot::Fight(double now) {
    const std::string state = GameScene::State();
    if (state != "fighting" || GameView::isWalking()) {
        settledAt_ = now + kSettleSeconds;
        return;
    }
    // A bolt comes first, at once: the finger follows it on the screen while
    // the view swings round, so there is no waiting for the view to settle.
    if (GameView::IncomingBullet()) {
        if (GameView::isStrikeReady()) MeetBullet();
        return;
    }
    if (GameView::SecondsToNextBolt() < kBoltNearSeconds) return;
    if (now >= settledAt_ && GameView::isStrikeReady() && !GameView::LiveEnemies().empty()) Attack();
}

bool AutoplayBot::PressShownButton(Scene& scene) {
    if (AnswerBonusOffer(scene)) return true;
    if (PressReward(scene)) return true;
    for (const char* path : kProceedButtons) {
        if (!ConditionCheck::isUiShown(scene, path)) continue;
        // No video came for the bonus level: the offer, still up, is skipped next.
        if (std::string_view(path) == kNoInternet && isBonusAsked_) {
            isBonusAsked_ = false;
            ++bonusRefusals_;
            bonusRetryAt_ = now_ + kBonusRetrySeconds;
        }
        Begin("button", {Step(TypeAction::Tap, {Ui(path)}, 0.05f), Step(TypeAction::Wait, {}, 0.3f)});
        return true;
    }
    return false;
}

// In the menu, with money enough for a draw (a shop button's badge lit), the
// bot opens that shop, draws once and closes it, as a player spending their
// winnings; once a shop each menu, so a refused draw is not tried again and again.
bool AutoplayBot::GoShopping(Scene& scene) {
    static_assert(std::size(kShops) == std::tuple_size_v<decltype(shoppedAt_)>);
    const int visit = watcher_ ? static_cast<int>(watcher_->levels().size()) : 0;
    for (size_t i = 0; i < std::size(kShops); ++i) {
        const Shop& shop = kShops[i];
        if (shoppedAt_[i] == visit || !isActive(scene, shop.badge)) continue;
        if (!ConditionCheck::isUiShown(scene, shop.button)) continue;
        shoppedAt_[i] = visit;
        Begin("shop draw", {Step(TypeAction::Tap, {Ui(shop.button)}, 0.05f), Step(TypeAction::Wait, {}, 0.6f),
                            Step(TypeAction::Tap, {Ui(shop.draw)}, 0.05f), Step(TypeAction::Wait, {}, 0.4f),
                            Step(TypeAction::Tap, {Ui(shop.close)}, 0.05f), Step(TypeAction::Wait, {}, 0.3f)});
        return true;
    }
    return false;
}

// The bonus offer after the fifth level of a group: the bot watches the video
// for it, so every bonus level gets played; when no video comes it asks again
// a little later, and skips only after a few no-connection notices, as a
// player without a connection has to.
bool AutoplayBot::AnswerBonusOffer(Scene& scene) {
    // An answer holds until the map has closed: the video's card lies over the
    // offer while it plays, and its reward closes the map half a second after.
    const GameObject* map = scene.Find(kMap);
    const Animator* panel = map ? map->GetComponent<Animator>() : nullptr;
    if (!panel || !panel->GetBool("isActive")) {
        isBonusAsked_ = false;
        bonusRefusals_ = 0;
    }
    const bool isOfferUp = ConditionCheck::isUiShown(scene, kBonusWatch);
    if (!isOfferUp) offerUpSince_ = now_;
    // A video that failed to show leaves the offer up and uncovered for good
    // (a watched one closes the map at once): the answer is given again, as a
    // refusal.
    if (isBonusAsked_ && now_ - std::max(bonusAskedAt_, offerUpSince_) > kBonusRetrySeconds) {
        isBonusAsked_ = false;
        ++bonusRefusals_;
    }
    if (isBonusAsked_ || !isOfferUp) return false;
    const bool isTaken = bonusRefusals_ < kBonusAsks;
    if (isTaken && bonusRefusals_ > 0 && now_ < bonusRetryAt_) return false;
    if (!isTaken) bonusRefusals_ = 0;
    isBonusAsked_ = isTaken;
    bonusAskedAt_ = now_;
    Begin(isTaken ? "bonus taken" : "bonus skipped",
          {Step(TypeAction::Tap, {Ui(isTaken ? kBonusWatch : kBonusSkip)}, 0.05f), Step(TypeAction::Wait, {}, 0.3f)});
    return true;
}

// Now and then a player watches the video for more progress (watched to its
// end like every video the bot asks for); otherwise the panel's way on is one
// of the buttons that carry play on.
bool AutoplayBot::TakeUnlockVideo(Scene& scene) {
    if (!ConditionCheck::isUiShown(scene, kUnlockVideoPath) || Draw() >= kUnlockVideoShare) return false;
    Begin("unlock video", {Step(TypeAction::Tap, {Ui(kUnlockVideoPath)}, 0.05f), Step(TypeAction::Wait, {}, 0.3f)});
    return true;
}

// A rating of one to five stars, as players give them; once chosen the
// prompt answers by itself (a thank-you view, or the store page).
bool AutoplayBot::AnswerRatePrompt(Scene& scene) {
    const RateUsManager* prompt = UiManager::ins ? UiManager::ins->rateUsManager.get() : nullptr;
    if (!prompt || !prompt->isActive || prompt->isClick) return false;
    const int stars = 1 + std::min(static_cast<int>(Draw() * RateUsManager::kMaxRate), RateUsManager::kMaxRate - 1);
    const std::string path = kRateStarPath + std::to_string(stars);
    if (!ConditionCheck::isUiShown(scene, path)) return false;
    ScenarioTarget star;
    star.type = TypeTarget::Ui;
    star.uiPath = path;
    Begin("rate", {Step(TypeAction::Tap, {star}, 0.05f), Step(TypeAction::Wait, {}, 0.3f)});
    return true;
}

// Every other offer is kept for a video, the first one included; an offer
// whose video could not be had (no connection, closed without pay) is given back.
bool AutoplayBot::AnswerTrial(Scene& scene) {
    if (!ConditionCheck::isUiShown(scene, kTrialKeep)) return false;
    const int level = static_cast<int>(watcher_->levels().size()) - 1;
    const bool isNewOffer = trialAnswers_.find(level) == trialAnswers_.end();
    if (isNewOffer) ++trialOffers_;
    const bool isKeep = isNewOffer && trialOffers_ % 2 == 1;
    trialAnswers_[level] = isKeep ? "kept" : "returned";
    Begin(isKeep ? "trial keep" : "trial return",
          {Step(TypeAction::Tap, {Ui(isKeep ? kTrialKeep : kTrialReturn)}, 0.05f), Step(TypeAction::Wait, {}, 0.3f)});
    return true;
}

bool AutoplayBot::CloseWatchedVideo(Scene& scene) {
    if (!isActive(scene, kVideoDone) || !ConditionCheck::isUiShown(scene, kVideoClose)) return false;
    Begin("button", {Step(TypeAction::Tap, {Ui(kVideoClose)}, 0.05f), Step(TypeAction::Wait, {}, 0.3f)});
    return true;
}

std::optional<std::string> AutoplayBot::TrialAnswer(int levelIndex) const {
    const auto it = trialAnswers_.find(levelIndex);
    if (it == trialAnswers_.end()) return std::nullopt;
    return it->second;
}

// The treasure's panel: the plain button when it is the only one; else,
// once per showing, the bot's own draw decides between the video and the
// no-thanks link (which comes in a moment after the panel).
bool AutoplayBot::PressReward(Scene& scene) {
    bool isOffered = false;
    for (const char* card : kRewardCards) {
        const std::string at = card;
        if (ConditionCheck::isUiShown(scene, at + "/Take")) {
            Tap(at + "/Take", "reward taken");
            return true;
        }
        if (!ConditionCheck::isUiShown(scene, at + "/Double")) continue;
        isOffered = true;
        if (!isVideoChosen_) isVideoChosen_ = Draw() < kTakeVideo;
        if (*isVideoChosen_) {
            isVideoChosen_.reset();
            Tap(at + "/Double", "reward for a video");
            return true;
        }
        if (!ConditionCheck::isUiShown(scene, at + "/Double/NoThanks")) return true;
        Tap(at + "/Double/NoThanks", "reward taken");
        return true;
    }
    if (!isOffered) isVideoChosen_.reset();
    return false;
}

void AutoplayBot::Tap(const std::string& path, const char* kind) {
    ScenarioTarget button;
    button.type = TypeTarget::Ui;
    button.uiPath = path;
    Begin(kind, {Step(TypeAction::Tap, {button}, 0.05f), Step(TypeAction::Wait, {}, 0.3f)});
}

// In the menu, a completed mission is cashed in from the missions panel,
// and the panel closed again once nothing is left to take.
bool AutoplayBot::CashInMission(Scene& scene) {
    MissionManager* missions = MissionManager::Of();
    if (!missions || MissionManager::isCashInLocked()) return false;
    const bool isPanelOpen = ConditionCheck::isUiShown(scene, kMissionsClose);
    if (!isPanelOpen && missions->CountMissionComplete() == 0) return false;
    std::string path = isPanelOpen ? kMissionsClose : kMissionButton;
    for (const auto* list : {&missions->headShots, &missions->viewAdds, &missions->killEnemys}) {
        for (const Ref<MissionUnit>& unit : *list) {
            if (isPanelOpen && unit && unit->isComplete() && unit->unitGo) path = unit->unitGo->Path() + "/CashIn";
        }
    }
    if (!ConditionCheck::isUiShown(scene, path)) return false;
    ScenarioTarget button;
    button.type = TypeTarget::Ui;
    button.uiPath = path;
    Begin("missions", {Step(TypeAction::Tap, {button}, 0.05f), Step(TypeAction::Wait, {}, 0.3f)});
    return true;
}

// A gunner aiming in reach goes down first, by the head: it shoots while
// the others are still walking up; but not before an enemy about to kick.
// A shield stops taps: a drag tears it off first. A body standing near an edge goes over it; otherwise the head,
// where one tap does the most.
void AutoplayBot::Attack() {
    const bool isKickNear = GameView::EnemyAboutToKick(kAboutToKick) != nullptr;
    if (!isRocketWhip() && !isKickNear && GameView::NearestGunner(kReach)) {
        ScenarioTarget head = Strike();
        head.isGunnerFirst = true;
        head.distance = kReach;
        Begin("gunner", {Step(TypeAction::Tap, {head}, 0.05f)});
        return;
    }
    MobParameter* nearest = GameView::NearestLiveEnemy();
    const AimMarker* zone = nearest ? GameView::MainZone(*nearest) : nullptr;
    if (!zone || !isWithinReach(*zone)) return;
    // A rocket goes round a shield by itself: a tap is all it needs.
    if (isRocketWhip()) {
        if (!RocketVolley()) Begin("head", {Step(TypeAction::Tap, {Strike()}, 0.05f)});
        return;
    }
    if (nearest->IsShield()) {
        // The strike grips the shield itself; the drag's first move tears it
        // off, so a short one aside will do.
        ScenarioTarget aside;
        aside.type = TypeTarget::ScreenFraction;
        aside.point = Vec2(Draw() < 0.5f ? 0.15f : 0.85f, 0.6f);
        Begin("shield off", Throw(aside, kShieldDragSeconds));
        return;
    }
    if (!nearest->isRagdoll() && Draw() < kThrowOffEdge && ThrowOffEdge(*zone, kNearEdge)) return;
    Begin("head", {Step(TypeAction::Tap, {Strike()}, 0.05f)});
}

// With enemies enough in reach: hold a rocket on the nearest one, sweep the
// finger one way and back the other so the view passes over the rest, and
// let go; the whip fires a rocket at each enemy the view met.
bool AutoplayBot::RocketVolley() {
    int inReach = 0;
    for (MobParameter* mob : GameView::LiveEnemies()) {
        const AimMarker* zone = GameView::MainZone(*mob);
        inReach += zone && isWithinReach(*zone) ? 1 : 0;
    }
    if (inReach < kVolleyEnemies || Draw() >= kVolleyShare) return false;
    const float first = Draw() < 0.5f ? -1.0f : 1.0f;
    ScenarioTarget out;
    out.type = TypeTarget::ScreenFraction;
    out.point = Vec2(0.5f + first * kSweepSide, 0.5f);
    ScenarioTarget back = out;
    back.point = Vec2(0.5f - first * kSweepSide, 0.5f);
    ScenarioStep sweep = Step(TypeAction::Drag, {out}, kSweepSeconds);
    sweep.when.clauses.push_back({TypeClause::Gripping, "gripping"});
    sweep.timeout = kGripTimeout;
    Begin("rocket volley", {Step(TypeAction::Hold, {Enemy(TypeTarget::EnemyMainZone)}, kHoldSeconds), sweep,
                            Step(TypeAction::Drag, {back}, 2 * kSweepSeconds), Step(TypeAction::Release, {}, 0)});
    return true;
}

// The bolt nearest the eyes first: swatted when it is nearly there or
// another comes close behind it, else gripped and sent back.
void AutoplayBot::MeetBullet() {
    const AimMarker* first = GameView::IncomingBullet();
    if (!first) return;
    const bool isPressed = GameView::SecondsToReach(*first) < kSwatBelow ||
                           GameView::SecondsToNextBolt(first) < kSecondBoltBelow;
    if (!isPressed) return SendBack();
    ScenarioStep swat = Step(TypeAction::Tap, {BulletTarget()}, kSwatSeconds);
    swat.isFollow = true;
    Begin("bullet swat", {swat});
}

// A bullet flying at the player is gripped before it arrives and flung at
// an enemy standing beyond it: let go, it flies on away from the hand and
// bursts on the first enemy it meets, so one nearer than the bolt is missed.
void AutoplayBot::SendBack() {
    ScenarioStep hold = Step(TypeAction::Hold, {BulletTarget()}, HoldSeconds());
    hold.isFollow = true;
    ScenarioTarget aim;
    aim.type = TypeTarget::Fling;
    ScenarioStep fling = Step(TypeAction::Drag, {aim}, kFlingSeconds);
    fling.isFollow = true;
    fling.when.clauses.push_back({TypeClause::Gripping, "gripping"});
    fling.timeout = kGripTimeout;
    Begin("bullet", {hold, fling, Step(TypeAction::Release, {}, 0)});
}

bool AutoplayBot::ThrowOffEdge(const AimMarker& zone, float nearerThan) {
    const Vec3 at = GameView::AimPoint(zone);
    ScenarioTarget edge;
    edge.type = TypeTarget::BeyondEdge;
    // Far past the edge: the drag ends at the screen's border that way. The
    // body follows a finger's sweep across a share of the screen, so a swipe
    // only as long as the way to the edge leaves it short.
    edge.distance = kSwipePastEdge;
    const auto beyond = GameView::BeyondEdge(at, edge.distance);
    if (!beyond || !TargetResolver::WorldToScreen(*beyond, TargetResolver::TypeUse::Drag)) return false;
    const Vec3 flat(beyond->x - at.x, 0, beyond->z - at.z);
    if (glm::length(flat) - edge.distance > nearerThan) return false;
    Begin("throw off edge", Throw(edge));
    return true;
}

void AutoplayBot::Begin(const char* kind, std::vector<ScenarioStep> steps) {
    plan_ = Scenario{};
    plan_.file = "autoplay";
    plan_.steps = std::move(steps);
    // A plan whose target has gone (the enemy died) gives up soon.
    for (ScenarioStep& s : plan_.steps) {
        if (!s.timeout) s.timeout = 2.0f;
    }
    player_ = std::make_unique<ScenarioPlayer>(plan_);
    moves_[kind] = moves_.value(kind, 0) + 1;
    planKind_ = kind;
    planBegan_ = now_;
    planHold_ = plan_.steps.front().action == TypeAction::Hold ? plan_.steps.front().seconds : 0;
}

}  // namespace lf
