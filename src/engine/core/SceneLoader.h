#pragma once
#include <memory>

#include "engine/core/SceneLoad.h"
#include "engine/core/Subsystem.h"

namespace lf {

class Scene;

// The running scene's loads of other scenes. A load runs one step each
// frame, after the frame is drawn, so the running scene stays on the screen
// while the new one is built; the runner asks after every frame whether a
// built scene is due to take over (TakeActivated).
class SceneLoader final : public Subsystem {
public:
    static SceneLoader& For(Scene& scene);

    // Starts building the scene of `buildIndex` of the SceneList; a scene the
    // list lacks loads as an empty one. One load at a time: a second call
    // gives the load under way.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    const std::shared_ptr<SceneLoad>& load() const { return load_; }

    // The new scene when its load is built and allowed to take over; else none.
    std::unique_ptr<Scene> TakeActivated();

    void Present() override;

private:
    std::shared_ptr<SceneLoad> load_;
};

}  // namespace lf
