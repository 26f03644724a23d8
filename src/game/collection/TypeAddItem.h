#pragma once

namespace lf {

// What one chest reward grants.
enum class TypeAddItem {
    Whip = 0,
    HandSkin = 1,
    Money = 2,
};

}  // namespace lf
