#pragma once

namespace lf {

// What a dynamic object is (None for every other mob).
enum class TypeDO { None = 0, Bullet = 1, Shield = 2, Gun = 3, Armor = 4, Rocket = 5 };

}  // namespace lf
