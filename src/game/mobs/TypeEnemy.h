#pragma once

namespace lf {

// The kinds of enemy; the progression's enemy groups are indexed by these.
enum class TypeEnemy { Base = 0, Armor = 1, Shield = 2, Gun = 3, Balloon = 4, Boss = 5, None = 6 };

}  // namespace lf
