#pragma once
#include <ctime>

namespace lf::bench {

// Seconds this thread has spent on the processor: other work on the machine
// slows both sides of a comparison alike but does not count.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace lf::bench
