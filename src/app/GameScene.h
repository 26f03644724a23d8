#pragma once
#include <functional>
#include <string>
#include <vector>

namespace lf {

class Scene;

// The game itself (content/scenes/game.json): every manager, the player,
// the HUD. Build also loads or creates the save in the persistent data
// directory AppInfo names, so the first frame already plays the saved game.
class GameScene {
public:
    static constexpr const char* kScenePath = "scenes/game.json";

    using Step = std::function<void(Scene&)>;

    static void Build(Scene& scene);
    // The same build in steps, for a loading screen to run a frame apiece:
    // the game's types, sounds and layers; each template the scene names
    // (loaded and checked once, so the tree finds them ready); the tree; the
    // save. `then` runs last, on the finished scene.
    static std::vector<Step> Steps(Step then = {});
    // The level, the money and the game-flow state, one per line.
    static std::string Summary(Scene& scene);
    // "start-up", "ready", "fighting", "walking", "finishing", "won" or "lost".
    static std::string State();
};

}  // namespace lf
