#include "app/play/GameSession.h"

#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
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
    SceneLoader* loader = scene_->GetSubsystem<SceneLoader>();
    if (std::unique_ptr<Scene> next = loader ? loader->TakeActivated() : nullptr) Adopt(std::move(next));
}

void GameSession::Adopt(std::unique_ptr<Scene> next) {
    TearDown();
    scene_ = std::move(next);
    loop_ = std::make_unique<MainLoop>(*scene_);
    loop_->SetProfile(profile_);
    if (onAdopt_) onAdopt_(*scene_);
    // Still the same launch of the app: only the scene is new.
    if (onLaunch_) onLaunch_(*scene_);
}

double GameSession::gameTime() const { return earlierGameTime_ + (scene_ ? Time::time() : 0.0); }

}  // namespace lf
