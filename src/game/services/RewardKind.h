#pragma once
#include <array>
#include <span>
#include <string_view>

#include "game/services/RewardCall.h"

namespace lf {

// One reward a video can pay for: the placement analytics knows it by, what
// runs when the video paid out, and what runs when it closed without paying.
struct RewardKind {
    std::string_view placement;
    std::array<RewardCall, 3> rewarded;     // unused calls have no target
    std::array<RewardCall, 3> notRewarded;

    // Kinds 0 to 8; none for any other number.
    static const RewardKind* Of(int kind);
    static std::span<const RewardKind> All();
};

}  // namespace lf
