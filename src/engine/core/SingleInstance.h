#pragma once
#include "engine/core/Ref.h"

namespace lf {

// The class-wide `ins` of a single-instance manager. The manager sets it in
// its creation hook (`ins = this;` in Awake); it reads as none once the
// instance is destroyed.
template <class T>
struct SingleInstance {
    static inline Ref<T> ins;
};

}  // namespace lf
