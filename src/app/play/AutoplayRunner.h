#pragma once
#include "app/AppOptions.h"

namespace lf {

// `lashfall --autoplay --levels N`: the bot plays N levels from the current
// one, headless (with --headless) or in the window for a person to watch,
// and writes the same report as a scenario, with the bot's moves.
class AutoplayRunner {
public:
    static int Run(const AppOptions& options);
};

}  // namespace lf
