/*
 * Gives a scene at most one unfinished load: Present advances it a step, and TakeActivated hands
 * over the result.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"

namespace lf {

SceneLoader& SceneLoader::For(Scene& scene) {
    if (auto* loader = scene.GetSubsystem<SceneLoader>()) return *loader;
    return scene.AddSubsystem<SceneLoader>();
}

std::shared_ptr<SceneLoad> SceneLoader::LoadSceneAsync(int buildIndex) {
    // The load under way is returned even when it was started for a different index; once it is
    // done, a new call replaces it.
    if (load_ && !load_->isDone()) return load_;
    if (!SceneList::Has(buildIndex)) Log::Warn("scene load: the build lists no scene {}; it loads empty", buildIndex);
    load_ = std::make_shared<SceneLoad>(SceneList::Steps(buildIndex));
    return load_;
}

void SceneLoader::Present() {
    if (load_) load_->Advance();
}

std::unique_ptr<Scene> SceneLoader::TakeActivated() {
    if (!load_ || !load_->isActivationDue()) return nullptr;
    return load_->TakeScene();
}

}  // namespace lf
