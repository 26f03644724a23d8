#pragma once
#include "app/AppOptions.h"

namespace lf {

// `lashfall --headless --scenario FILE`: plays the scenario on the game as
// any headless run builds it, writes the report (stdout or --report), and
// exits 0 when every expectation holds, 1 when one fails, 2 for a scenario
// file that cannot be played.
class ScenarioRunner {
public:
    static int Run(const AppOptions& options);
};

}  // namespace lf
