/*
 * Picks the unit by size, divides by it and hands the quotient to Grouped, which prints plain
 * digits and then sets the commas itself.
 */
#include "game/flow/ConvertFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lf {

namespace {

struct Range {
    float threshold;
    float divisor;
    std::string_view suffix;
};

// Tested from the largest; all arithmetic in single precision.
constexpr Range kRanges[] = {
    {1e12f, 1e12f, "T"},
    {1e9f, 1e9f, "B"},
    {1e6f, 1e6f, "M"},
    {10000.0f, 1000.0f, "K"},
};

}  // namespace

std::string ConvertFormat::Number(float number) { return Short(number, std::nullopt); }

std::string ConvertFormat::Number(float number, int countNum) { return Short(number, countNum); }

std::string ConvertFormat::Short(float number, std::optional<int> countNum) {
    for (const Range& r : kRanges) {
        // A negative number is below each threshold, so it is printed in full: -20000 gives
        // "-20,000".
        if (number < r.threshold) continue;
        // A decimal appears only when the division leaves a remainder: 12500 leaves 500 and gives
        // "12.5K", 3e9 leaves none and gives "3B".
        const int decimals = std::fmod(number, r.divisor) > 0 ? 1 : 0;
        return Grouped(number / r.divisor, decimals) + std::string(r.suffix);
    }
    if (countNum) return Grouped(number, std::clamp(*countNum, 0, kMaxDecimals));
    return Grouped(number, std::fmod(number, 1.0f) > 0 ? 1 : 0);
}

std::string_view ConvertFormat::Special(float value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "∞" : "-∞";
}

std::string ConvertFormat::Grouped(float value, int decimals) {
    if (!std::isfinite(value)) return std::string(Special(value));
    // Largest float: 39 integer digits, a sign, a point and the decimals.
    char digits[48 + kMaxDecimals];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    const std::string_view text(digits, static_cast<size_t>(result.ptr - digits));
    const size_t signEnd = text.front() == '-' ? 1 : 0;
    // Without decimals there is no point to find, and npos is cut down to the text's length.
    const size_t intEnd = std::min(text.find('.'), text.size());
    std::string out(text.substr(0, signEnd));
    for (size_t i = signEnd; i < intEnd; ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 gets one with six
        // left and one with three, "1,234,567".
        if (i > signEnd && (intEnd - i) % 3 == 0) out.push_back(',');
        out.push_back(text[i]);
    }
    out.append(text.substr(intEnd));
    return out;
}

}  // namespace lf
