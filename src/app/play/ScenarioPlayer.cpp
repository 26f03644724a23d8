#include "app/play/ScenarioPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/play/AutoplayBot.h"
#include "app/play/ConditionCheck.h"
#include "app/play/GameSession.h"
#include "app/play/TargetResolver.h"
#include "engine/core/Scene.h"

namespace lf {

namespace {

// Steps that send nothing may follow each other within one frame; this many
// at most, so a run of empty waits cannot spin.
constexpr int kStepsPerFrame = 16;

const char* ActionName(ScenarioStep::TypeAction a) {
    switch (a) {
        case ScenarioStep::TypeAction::Tap: return "tap";
        case ScenarioStep::TypeAction::Hold: return "hold";
        case ScenarioStep::TypeAction::Drag: return "drag";
        case ScenarioStep::TypeAction::Release: return "release";
        case ScenarioStep::TypeAction::Wait: return "wait";
        case ScenarioStep::TypeAction::Restart: return "restart";
        case ScenarioStep::TypeAction::App: return "app";
        case ScenarioStep::TypeAction::Fight: return "fight";
    }
    return "?";
}

}  // namespace

ScenarioPlayer::ScenarioPlayer(const Scenario& scenario) : scenario_(scenario) {}

ScenarioPlayer::~ScenarioPlayer() = default;

void ScenarioPlayer::BeforeFrame(GameSession& session) {
    const double now = session.runTime();
    for (int i = 0; i < kStepsPerFrame && !isFinished_; ++i) {
        // A repeated step whose end has come gives way to the next, whatever it waited for.
        if (!isRunning_ && !Current().until.empty() && ConditionCheck::Holds(Current().until, session.scene())) {
            eligibleSince_.reset();
            Advance();
            continue;
        }
        if (!isRunning_ && isPassedOver(session.scene(), now)) {
            eligibleSince_.reset();
            Advance();
            continue;
        }
        if (!isRunning_ && !TryBegin(session, now)) return;
        if (!Continue(session, now)) return;
        // A step that touched the screen leaves the rest of this frame to the game.
        const bool isQuiet = Current().action == TypeAction::Wait;
        Finish(now);
        if (!isQuiet) return;
    }
}

// A screen that did not come this time: once its step's time has come and
// what shows instead holds, the step is logged as passed over.
bool ScenarioPlayer::isPassedOver(Scene& scene, double now) {
    const ScenarioStep& step = Current();
    if (step.unless.empty() || now + 1e-9 < Due(step) || !ConditionCheck::Holds(step.unless, scene)) return false;
    path_.clear();
    Log(now);
    log_.back()["passedOver"] = true;
    return true;
}

double ScenarioPlayer::Due(const ScenarioStep& step) const {
    return std::max<double>(step.at.value_or(0.0f), previousEnded_ + step.after);
}

bool ScenarioPlayer::TryBegin(GameSession& session, double now) {
    const ScenarioStep& step = Current();
    if (now + 1e-9 < Due(step)) return false;
    if (!eligibleSince_) eligibleSince_ = now;
    if (!ConditionCheck::Holds(step.when, session.scene()) || !ResolvePath(session.scene())) {
        if (step.timeout && now - *eligibleSince_ > *step.timeout) {
            isFinished_ = true;
            endReason_ = "step " + std::to_string(index_ + 1) + " timed out";
        }
        return false;
    }
    Begin(session, now);
    return true;
}

bool ScenarioPlayer::ResolvePath(Scene& scene) {
    const ScenarioStep& step = Current();
    const auto use = step.action == TypeAction::Drag ? TargetResolver::TypeUse::Drag : TargetResolver::TypeUse::Press;
    path_.clear();
    for (const ScenarioTarget& target : step.targets) {
        const std::optional<Vec2> at = TargetResolver::Resolve(target, scene, use);
        if (!at) return false;
        path_.push_back(*at);
    }
    return true;
}

void ScenarioPlayer::Begin(GameSession& session, double now) {
    isRunning_ = true;
    stepBegan_ = now;
    eligibleSince_.reset();
    Log(now);
    Scene& scene = session.scene();
    switch (Current().action) {
        case TypeAction::Tap:
        case TypeAction::Hold: finger_.Down(scene, path_.front()); break;
        case TypeAction::Drag: path_.insert(path_.begin(), finger_.position()); break;
        case TypeAction::Release:
            if (!path_.empty()) finger_.Move(scene, path_.front());
            finger_.Up(scene);
            break;
        case TypeAction::Restart:
            session.Restart();
            finger_.Forget();
            break;
        case TypeAction::Wait: break;
        case TypeAction::App: ApplicationEvents::Of(scene).Post(Current().appEvent); break;
        // Each fight step has a hand of its own, seeded by the scenario and its place.
        case TypeAction::Fight:
            fighter_ = std::make_unique<AutoplayBot>(scenario_.seed.value_or(1) + static_cast<uint32_t>(index_));
            break;
    }
}

bool ScenarioPlayer::Continue(GameSession& session, double now) {
    Scene& scene = session.scene();
    const ScenarioStep& step = Current();
    const bool isDue = now + 1e-9 >= stepBegan_ + step.seconds;
    switch (step.action) {
        case TypeAction::Tap:
            if (step.isFollow) Follow(scene);
            if (!isDue) return false;
            finger_.Up(scene);
            return true;
        case TypeAction::Drag: {
            const float f = step.seconds > 0 ? static_cast<float>((now - stepBegan_) / step.seconds) : 1.0f;
            if (step.isFollow) {
                Follow(scene);
            } else {
                finger_.Move(scene, PointAlongPath(std::min(f, 1.0f)));
            }
            return f >= 1.0f;
        }
        case TypeAction::Hold:
            if (step.isFollow) Follow(scene);
            return isDue;
        case TypeAction::Wait: return isDue;
        case TypeAction::Release:
        case TypeAction::Restart:
        case TypeAction::App: return true;
        case TypeAction::Fight: return ContinueFight(session);
    }
    return true;
}

// The finger, down, moves to where its target will be as the game reads
// this frame's touch; a target gone from view leaves it where it is.
void ScenarioPlayer::Follow(Scene& scene) {
    const ScenarioStep& step = Current();
    if (step.targets.empty()) return;
    const std::optional<Vec2> at = TargetResolver::Resolve(step.targets.front(), scene, TargetResolver::TypeUse::Follow);
    if (at) finger_.Move(scene, *at);
}

// The bot's moves, one frame at a time, until the step's end holds; a move
// under way is given up then, its finger lifted.
bool ScenarioPlayer::ContinueFight(GameSession& session) {
    if (ConditionCheck::Holds(Current().until, session.scene())) {
        fighter_->Stop(session.scene());
        fighter_.reset();
        return true;
    }
    fighter_->BeforeFrame(session);
    return false;
}

void ScenarioPlayer::Finish(double now) {
    isRunning_ = false;
    previousEnded_ = now;
    if (Current().until.empty()) Advance();
}

void ScenarioPlayer::Advance() {
    if (++index_ < scenario_.steps.size()) return;
    isFinished_ = true;
    endReason_ = "steps done";
}

void ScenarioPlayer::Log(double now) {
    const ScenarioStep& step = Current();
    nlohmann::ordered_json entry{{"step", index_ + 1}, {"action", ActionName(step.action)}};
    if (!step.note.empty()) entry["note"] = step.note;
    entry["time"] = std::round(now * 1000) / 1000;
    if (!path_.empty()) entry["point"] = {std::lround(path_.back().x), std::lround(path_.back().y)};
    log_.push_back(std::move(entry));
}

// Evenly along the polyline's length, so a finger keeps one speed.
Vec2 ScenarioPlayer::PointAlongPath(float fraction) const {
    if (path_.size() == 1) return path_.front();
    float total = 0;
    for (size_t i = 1; i < path_.size(); ++i) total += glm::length(path_[i] - path_[i - 1]);
    if (total <= 0) return path_.back();
    float left = fraction * total;
    for (size_t i = 1; i < path_.size(); ++i) {
        const float leg = glm::length(path_[i] - path_[i - 1]);
        if (left <= leg && leg > 0) return glm::mix(path_[i - 1], path_[i], left / leg);
        left -= leg;
    }
    return path_.back();
}

}  // namespace lf
