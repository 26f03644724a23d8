#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace lf {

class GameSession;
class PlayWatcher;

// The JSON report of a run played by a program (docs/scenarios.md): the
// levels started and how they went, the money, the frames and times, every
// analytics event, the save record at the end and a fingerprint of the
// scene's state. Runners add their own keys after these.
class RunReport {
public:
    using Json = nlohmann::ordered_json;

    static Json Build(GameSession& session, const PlayWatcher& watcher, const std::string& end, uint32_t seed);
    static Json AnalyticsJson();
    // The current level's enemies, section by section: life, alive, where.
    static Json EnemiesJson();
    // The bullets of the level fired so far: how many, how many the whip sent
    // back and how many reached the player.
    static Json BulletsJson();
    // Null when no save store runs.
    static Json SaveJson();
    // To stdout for an empty file name; false (with a message) when the file cannot be written.
    static bool Write(const Json& report, const std::string& file);
};

}  // namespace lf
