/*
 * Parses a reward's money text strictly: "250" gives 250, while "12a" stops before the end and
 * gives none.
 */
#include "game/collection/AddItem.h"

#include <charconv>

namespace lf {

std::optional<int> AddItem::MoneyValue() const {
    int amount = 0;
    const char* end = value.data() + value.size();
    const auto [at, error] = std::from_chars(value.data(), end, amount);
    if (error != std::errc() || at != end || value.empty() || amount < 0) return std::nullopt;
    return amount;
}

}  // namespace lf
