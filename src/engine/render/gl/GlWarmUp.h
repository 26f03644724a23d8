#pragma once

namespace lf {

// One draw of nothing right after the context is made. Software drivers set
// up their shader compiler on the first draw and keep that for the process;
// doing it here, inside a leak-check pause, keeps those allocations out of
// sanitizer reports and out of the first real frame's time.
class GlWarmUp {
public:
    static void Run();
};

}  // namespace lf
