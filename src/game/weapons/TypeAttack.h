#pragma once

namespace lf {

// Attack is a single strike, Drag a grip that the finger steers.
enum class TypeAttack { Attack = 0, Drag = 1 };

}  // namespace lf
