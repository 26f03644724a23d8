#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define LF_HAS_LEAK_CHECK 1
#endif

namespace lf {

// GL drivers (Mesa's among them) keep allocations made while a display and a
// context are opened for the life of the process and never free them. In
// sanitizer builds those would fail every drawing test as leaks; allocations
// made on this thread inside the pause are not reported. Only driver calls
// belong inside one.
class LeakCheckPause {
public:
    LeakCheckPause() {
#ifdef LF_HAS_LEAK_CHECK
        __lsan_disable();
#endif
    }
    ~LeakCheckPause() {
#ifdef LF_HAS_LEAK_CHECK
        __lsan_enable();
#endif
    }
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace lf
