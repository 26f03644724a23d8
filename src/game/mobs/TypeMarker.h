#pragma once

namespace lf {

// What kind of thing a mob is.
enum class TypeMarker { Enemy = 0, Switch = 1, DynamicObject = 2 };

}  // namespace lf
