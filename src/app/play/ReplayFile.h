#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace lf {

// A recorded session: everything from outside that decided how it went, so
// a headless run can play it again to the same end. The seed, the screen
// and the save file it began with; the length of every frame; every pointer
// event and screen change with the frame it came before; the restarts; and
// the end state to compare with (docs/replays.md).
struct ReplayFile {
    using Json = nlohmann::ordered_json;

    static constexpr int kVersion = 1;
    static constexpr size_t kMaxFrames = 20'000'000;  // more than three days at 60 frames a second
    static constexpr size_t kMaxSaveBytes = 4 * 1024 * 1024;

    enum class TypePhase { Down, Move, Up };
    struct Pointer {
        size_t frame = 0;  // dispatched in this frame
        TypePhase phase = TypePhase::Down;
        int id = 0;
        Vec2 position{0, 0};
    };
    struct ScreenSize {
        size_t frame = 0;  // from this frame on
        int width = 0;
        int height = 0;
    };

    uint32_t seed = 0;
    int startLevel = 0;   // --level of the recorded run; 0: none
    int startBonus = -1;  // --bonus of the recorded run; -1: none
    int screenWidth = 0;   // when the scene was built
    int screenHeight = 0;
    bool hasSave = false;  // a save file was there at the start
    std::string save;      // its text, as the file held it
    std::vector<float> frames;  // seconds of each frame
    std::vector<Pointer> pointers;
    std::vector<ScreenSize> screens;
    std::vector<size_t> restarts;  // the game was launched again before these frames
    std::string endStateHash;      // the scene's SceneHash after the last frame
    Json endSummary;               // level, money and state at the end, for the reader

    Json ToJson() const;
    // Throws ContentError naming the file and the field.
    static ReplayFile FromJson(const Json& root, const std::string& file);
    static ReplayFile Load(const std::string& file);
    // False with a message on stderr when the file cannot be written.
    bool Write(const std::string& file) const;
};

}  // namespace lf
