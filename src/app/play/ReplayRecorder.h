#pragma once
#include <cstdint>
#include <filesystem>

#include "app/play/ReplayFile.h"

namespace lf {

class Scene;

// Records a session as it is played, windowed or headless: every pointer
// event as the UI event system queues it, the length of every frame, the
// screen's size, the restarts, and at the end the scene's state.
class ReplayRecorder {
public:
    // The save file under a data directory ("/Save/Save.save", docs/save-file.md).
    static std::filesystem::path SaveFileIn(const std::filesystem::path& dataDir);

    // Before the scene is built: the seed and the start options (--level,
    // --bonus), and the screen and save file as they are now.
    void Begin(uint32_t seed, int startLevel = 0, int startBonus = -1);
    // Each launch of the game, the first and every restart.
    void OnLaunch(Scene& scene);
    // Right before each frame runs, with its length.
    void BeforeFrame(float seconds);
    // After the last frame.
    void End(Scene& scene);

    const ReplayFile& file() const { return file_; }

private:
    ReplayFile file_;
    int launches_ = 0;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

}  // namespace lf
