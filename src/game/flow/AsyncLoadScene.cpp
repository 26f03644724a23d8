/*
 * Start empties the bar and starts a routine that opens the background load one frame later. From
 * then on Update moves the bar each frame and, once it is full, lifts the hold on activation.
 */
#include "game/flow/AsyncLoadScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lf {

void AsyncLoadScene::Start() {
    if (versionTextUi) versionTextUi->SetText("v:" + AppInfo::Version());
    fill_ = 0;
    if (progressIm) progressIm->SetFillAmount(0);
    StartRoutine(LoadScene());
}

Routine AsyncLoadScene::LoadScene() {
    co_await WaitFrame{};
    operation = SceneLoader::For(gameObject().scene()).LoadSceneAsync(kGameScene);
    operation->allowSceneActivation = false;
    Log::Info("loading the game scene");
    const std::shared_ptr<SceneLoad> load = operation;
    while (!load->isDone()) co_await WaitFrame{};
}

void AsyncLoadScene::Update() {
    if (!operation) return;
    const float target = operation->progress() / SceneLoad::kReadyProgress;
    // The clamp limits the speed, not the distance: with the target at 1 the bar runs at 0.25 a
    // second from empty and still at 0.1 from 0.95, so it reaches the end instead of creeping
    // towards it.
    fill_ = std::min(fill_ + std::clamp(target - fill_, kSlowest, kFastest) * Time::deltaTime(), 1.0f);
    if (progressIm) progressIm->SetFillAmount(fill_);
    if (fill_ >= 1 && !operation->allowSceneActivation) {
        operation->allowSceneActivation = true;
        Log::Info("loading bar full: the game scene takes over once built");
    }
}

void AsyncLoadScene::VisitFields(FieldVisitor& v) {
    v("versionTextUi", versionTextUi);
    v("progressIm", progressIm);
}

}  // namespace lf
