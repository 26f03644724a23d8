#pragma once
#include "app/play/ScenarioCondition.h"

namespace lf {

class Scene;

// Whether a scenario condition holds in the running game, read the way a
// player reads the screen: what the game is doing, who is still standing,
// which button can be pressed.
class ConditionCheck {
public:
    static bool Holds(const ScenarioCondition& condition, Scene& scene);
    static bool Holds(const ScenarioCondition::Clause& clause, Scene& scene);
    // The UI object is active, nothing covers its centre, and it (or the
    // button on it) takes presses.
    static bool isUiShown(Scene& scene, const std::string& path);
    // Any of a clause's paths is shown.
    static bool isAnyUiShown(Scene& scene, const ScenarioCondition::Clause& clause);
};

}  // namespace lf
