#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/play/Finger.h"
#include "app/play/PointerDriver.h"
#include "app/play/Scenario.h"

namespace lf {

class AutoplayBot;
class Scene;

// Plays a scenario's steps in order through the finger. A step begins once
// its time has come, its condition holds and its targets can be found on
// the screen; it then lasts as long as its action does. Times are the
// session's real time, so slow motion does not stretch a tap.
class ScenarioPlayer final : public PointerDriver {
public:
    explicit ScenarioPlayer(const Scenario& scenario);
    ~ScenarioPlayer() override;

    void BeforeFrame(GameSession& session) override;
    bool isFinished() const override { return isFinished_; }
    std::string endReason() const override { return endReason_; }

    int stepsDone() const { return static_cast<int>(index_); }
    // Lifts the finger if it is down: a plan given up halfway.
    void LiftFinger(Scene& scene) { finger_.Up(scene); }
    // One entry per step begun: its number, action, note, time and point.
    const nlohmann::ordered_json& stepLog() const { return log_; }

private:
    using TypeAction = ScenarioStep::TypeAction;

    const ScenarioStep& Current() const { return scenario_.steps[index_]; }
    bool TryBegin(GameSession& session, double now);
    bool isPassedOver(Scene& scene, double now);
    double Due(const ScenarioStep& step) const;
    bool ResolvePath(Scene& scene);
    void Begin(GameSession& session, double now);
    // True once the running step is over.
    bool Continue(GameSession& session, double now);
    bool ContinueFight(GameSession& session);
    void Follow(Scene& scene);
    void Finish(double now);
    void Advance();
    void Log(double now);
    Vec2 PointAlongPath(float fraction) const;

    const Scenario& scenario_;
    Finger finger_;
    std::unique_ptr<AutoplayBot> fighter_;  // the running fight step's hand
    size_t index_ = 0;
    bool isRunning_ = false;
    double stepBegan_ = 0;
    double previousEnded_ = 0;
    std::optional<double> eligibleSince_;  // when the step's time came, for its timeout
    std::vector<Vec2> path_;               // resolved points of the running step
    bool isFinished_ = false;
    std::string endReason_;
    nlohmann::ordered_json log_ = nlohmann::ordered_json::array();
};

}  // namespace lf
