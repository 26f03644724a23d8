#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/play/ScenarioCondition.h"
#include "app/play/ScenarioTarget.h"
#include "engine/platform/ApplicationEvents.h"

namespace lf {

// One thing a scenario does, when it does it, and how long it lasts. Times
// are seconds of real time, as a finger keeps it whatever the slow motion.
struct ScenarioStep {
    enum class TypeAction { Tap, Hold, Drag, Release, Wait, Restart, App, Fight };

    TypeAction action = TypeAction::Wait;
    std::string note;                     // the designer's words, shown in the report
    std::optional<float> at;              // not before this time since the run began
    float after = 0;                      // not before this long after the previous step ended
    ScenarioCondition when;               // and not before this holds
    ScenarioCondition until;              // set: the step repeats until this holds, then the next one comes
    ScenarioCondition unless;             // set: the step is passed over when this holds before it begins
    std::optional<float> timeout;         // the run ends if the step has not begun this long after it could
    std::vector<ScenarioTarget> targets;  // tap, hold, release: at most one; drag: the path
    float seconds = 0;                    // tap: down to up; hold: how long the step lasts; drag: the path's time; wait
    // Tap, hold, drag: while down the finger keeps to its target as it moves
    // (a bolt in flight, a held bolt being lined up), as a player's finger
    // follows what it means to touch; a drag then goes wherever its target is.
    bool isFollow = false;
    TypeAppEvent appEvent = TypeAppEvent::FocusLost;  // app: what happens to the application
};

}  // namespace lf
