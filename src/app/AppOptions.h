#pragma once
#include <cstdint>
#include <string>

namespace lf {

// What the command line asked for; filled and checked by the command-line parser.
struct AppOptions {
    bool headless = false;
    int frames = -1;  // -1: until the window closes
    uint32_t seed = 0;
    bool hasSeed = false;
    std::string dataDir;     // when hasDataDir; else the platform's persistent data directory
    bool hasDataDir = false;
    std::string screenshot;  // PNG written after the last frame
    std::string contentDir;  // empty: the installed content (see Assets::FindContentRoot)
    bool vsync = true;
    bool demo = false;  // the runtime's demo scene instead of the game
    int width = 1280;
    int height = 720;
    float frameTime = 1.0f / 60.0f;
    std::string scenario;  // a scenario file played headless (docs/scenarios.md)
    std::string report;    // where a played run's JSON report goes; empty: stdout
    int level = 0;         // start at this level as if the save held it; 0: the save's own
    int bonus = -1;        // start with this bonus template; -1: none
    std::string record;    // the session's pointer events, frames and seed are written here (docs/replays.md)
    std::string replay;    // a recorded session played again headless
    bool autoplay = false; // the bot plays, headless or in the window
    int levels = 1;        // levels the bot plays
    bool reminders = false;  // list the scheduled reminders and quit
    std::string weapon;    // the whip equipped at the start, by its switch name; empty: the game's own
    bool loading = false;  // start on the loading scene, which builds the game behind its splash
};

}  // namespace lf
