#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/play/PointerDriver.h"
#include "app/play/Scenario.h"

namespace lf {

class AimMarker;
class PlayWatcher;
class ScenarioPlayer;
class Scene;

// Plays the game as a player would, through the finger only: starts a
// level with a tap, waits for the view to settle after a walk, goes for
// bolts flying at it first (the nearest to the eyes gripped and lined up on
// a gunner or an enemy beyond, or swatted when there is no time), then the
// gunners aiming at it, then the nearest enemy it can touch: drags shields
// away, taps heads, throws bodies standing near an edge over it, answers the rate prompt with a
// seeded rating, cashes in completed missions in the menu, presses on
// through the end screens (taking a treasure's reward plainly or, by its own
// draw, for a watched video) and the world map (taking the bonus level for a
// video by its own draw), and tries again after a loss. Each move is a short
// plan of scenario steps, so the bot's hand is exactly a scenario's. Its
// choices come from its own seeded source, never the game's.
class AutoplayBot final : public PointerDriver {
public:
    // Done once `levels` levels have ended (won or lost, each try counts)
    // and the game has gone on to the next one.
    AutoplayBot(int levels, uint32_t seed, const PlayWatcher& watcher);
    // Only the fighting: the screens between levels are left to whoever
    // holds it (a scenario's fight step); it never finishes by itself.
    explicit AutoplayBot(uint32_t seed);
    ~AutoplayBot() override;

    void BeforeFrame(GameSession& session) override;
    bool isFinished() const override { return isFinished_; }
    std::string endReason() const override { return stalled_.empty() ? "levels done" : stalled_; }

    // Plans begun, by kind ("start", "button", "rate", "missions", "reward taken", "reward for a video",
    // "head", "gunner", "throw off edge", "shield off", "bullet", "bullet swat", "trial keep", "trial return", "bonus taken",
    // "bonus skipped", "rocket volley").
    const nlohmann::ordered_json& moves() const { return moves_; }
    // How the lent whip's offer of the level (by its place in the run) was
    // last answered: "kept" or "returned"; none where no offer came.
    std::optional<std::string> TrialAnswer(int levelIndex) const;
    // Gives up the move under way and lifts the finger.
    void Stop(Scene& scene);

private:
    bool CheckFinished(double now);
    bool CheckStalled(double now);
    bool RunPlan(GameSession& session);
    void Choose(Scene& scene, double now);
    bool ChooseOnScreens(Scene& scene);
    void Fight(double now);
    bool CarryOn(Scene& scene);
    bool PressShownButton(Scene& scene);
    bool AnswerBonusOffer(Scene& scene);
    bool AnswerRatePrompt(Scene& scene);
    bool AnswerTrial(Scene& scene);
    bool CloseWatchedVideo(Scene& scene);
    bool PressReward(Scene& scene);
    void Tap(const std::string& path, const char* kind);
    bool TakeUnlockVideo(Scene& scene);
    bool CashInMission(Scene& scene);
    bool GoShopping(Scene& scene);
    void Attack();
    bool RocketVolley();
    void MeetBullet();
    void SendBack();
    bool isPlanOver(double now) const;
    bool ThrowOffEdge(const AimMarker& zone, float nearerThan);
    void Begin(const char* kind, std::vector<ScenarioStep> steps);
    float Draw();

    int levels_;
    uint32_t random_;
    const PlayWatcher* watcher_;  // none for a fighter only
    Scenario plan_;
    std::unique_ptr<ScenarioPlayer> player_;
    double restUntil_ = 0;
    double lastEnded_ = -1;
    double settledAt_ = 0;  // when the view has come to rest after the last walk
    bool isFinished_ = false;
    std::string stalled_;  // "level N stalled" when one outlasted any real play
    bool isBonusAsked_ = false;    // the bonus level's video was asked for
    std::array<int, 2> shoppedAt_{-1, -1};  // the menu (levels played) each shop was last visited in
    int bonusRefusals_ = 0;        // no-connection notices for this offer
    double bonusRetryAt_ = 0;      // when to ask for its video again
    double bonusAskedAt_ = 0;      // when its video was last asked for
    double offerUpSince_ = 0;      // the offer's video button has been up and uncovered since
    std::optional<bool> isVideoChosen_;  // drawn once for each reward panel shown
    nlohmann::ordered_json moves_ = nlohmann::ordered_json::object();
    std::string planKind_;   // the move under way
    double planBegan_ = 0;   // when it began
    double planHold_ = 0;    // how long its first step holds the finger down, if it does
    double now_ = 0;         // the frame's run time
    int trialOffers_ = 0;
    std::map<int, std::string> trialAnswers_;  // by the level's place in the run
};

}  // namespace lf
