#pragma once

namespace lf {

// What an item of a generic collection stands for.
enum class TypeItem { Weapon = 0, Arms = 1 };

}  // namespace lf
