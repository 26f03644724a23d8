#pragma once
#include "app/AppOptions.h"

namespace lf {

// `lashfall --replay FILE`: plays a recorded session headless, in a scratch
// data directory that starts with the recorded save, and reports; exits 0
// when the end state matches the recorded one, 1 when it does not, 2 for a
// file that cannot be played.
class ReplayRunner {
public:
    static int Run(const AppOptions& options);
};

}  // namespace lf
