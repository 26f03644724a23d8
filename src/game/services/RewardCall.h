#pragma once
#include <string_view>
#include <variant>

#include "game/services/TypeRewardTarget.h"

namespace lf {

// One operation of a reward's outcome: whose, its name, and its argument.
struct RewardCall {
    TypeRewardTarget target = TypeRewardTarget::None;
    std::string_view operation;
    std::variant<std::monostate, int, bool> argument;
};

}  // namespace lf
