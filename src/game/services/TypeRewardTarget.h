#pragma once

namespace lf {

// Who grants what a rewarded video pays for, or takes the player back when
// it did not pay.
enum class TypeRewardTarget {
    None = 0,
    WeaponManager = 1,
    GameLogic = 2,
    UiManager = 3,
    TreasurePanel = 4,  // the reward panel of the current level's treasure
    TrialWhip = 5,
    Map = 6,
};

}  // namespace lf
