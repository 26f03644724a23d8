/*
 * Numbers the kinds of weapon from 0 without gaps.
 */
#pragma once

namespace lf {

enum class TypeWeapon { Base = 0, Electric = 1, Blade = 2, Flame = 3, Scorpion = 4, Gravity = 5, Explosion = 6, Rocket = 7 };

}  // namespace lf
