#pragma once
#include <string>

namespace lf {

class Scene;

// The game itself (content/scenes/game.json): every manager, the player,
// the HUD. Build also loads or creates the save in the persistent data
// directory AppInfo names, so the first frame already plays the saved game.
class GameScene {
public:
    static constexpr const char* kScenePath = "scenes/game.json";

    static void Build(Scene& scene);
    // The level, the money and the game-flow state, one per line.
    static std::string Summary(Scene& scene);
    // "start-up", "ready", "fighting", "walking", "finishing", "won" or "lost".
    static std::string State();
};

}  // namespace lf
