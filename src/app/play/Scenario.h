#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/play/ScenarioExpectation.h"
#include "app/play/ScenarioStep.h"

namespace lf {

// A played session written down: steps of pointer input at named targets,
// a time limit, and what the report must show at the end (docs/scenarios.md).
struct Scenario {
    static constexpr float kDefaultTimeLimit = 120;
    static constexpr float kMaxTimeLimit = 3600;

    std::string file;  // as named on the command line, for messages
    std::string name;
    float timeLimit = kDefaultTimeLimit;  // seconds of real time over the whole run
    std::optional<uint32_t> seed;         // the command line's --seed wins
    // A first launch on an empty save starts as a player at level 1 holding
    // this much money, as if earned in levels before.
    std::optional<int> startMoney;
    std::vector<ScenarioStep> steps;
    std::vector<ScenarioExpectation> expectations;
};

}  // namespace lf
