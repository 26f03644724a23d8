#pragma once

namespace lf {

class Scene;

// The start-up scene (content/scenes/loading.json): the splash with the
// version and the loading bar, whose AsyncLoadScene builds the game scene
// (build index 1 of the SceneList) beside it and hands over once the bar
// has filled.
class LoadingScene {
public:
    static constexpr const char* kScenePath = "scenes/loading.json";

    static void Build(Scene& scene);
};

}  // namespace lf
