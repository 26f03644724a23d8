#include "app/play/GameSession.h"

#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace lf {

GameSession::GameSession(BuildScene build) : build_(std::move(build)) {}

// Listeners may be gone by now: the scene just goes.
GameSession::~GameSession() {
    loop_.reset();
    scene_.reset();
}

void GameSession::TearDown() {
    if (!scene_) return;
    if (onTearDown_) onTearDown_(*scene_);
    earlierGameTime_ += Time::time();
    // The loop refers to the scene, so it goes first.
    loop_.reset();
    scene_.reset();
}

void GameSession::Launch() {
    TearDown();
    scene_ = std::make_unique<Scene>();
    loop_ = std::make_unique<MainLoop>(*scene_);
    loop_->SetProfile(profile_);
    build_(*scene_);
    ++launches_;
    if (onLaunch_) onLaunch_(*scene_);
}

void GameSession::Restart() { Launch(); }

void GameSession::SetProfile(FrameProfile* profile) {
    profile_ = profile;
    if (loop_) loop_->SetProfile(profile);
}

void GameSession::Frame(float frameSeconds) {
    if (!loop_) return;
    loop_->Frame(frameSeconds);
    ++frames_;
    runTime_ += frameSeconds;
}

double GameSession::gameTime() const { return earlierGameTime_ + (scene_ ? Time::time() : 0.0); }

}  // namespace lf
