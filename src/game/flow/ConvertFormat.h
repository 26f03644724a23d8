#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lf {

// The short display form of money and prices: 9,999 / 12.5K / 1.5M / 3B / 2T.
// Digits are grouped with "," and the decimal point is "." whatever the
// system locale; values are rounded to nearest, ties to even, from the
// float's exact value, as the standard "N" numeric format does.
class ConvertFormat {
public:
    static std::string Number(float number);
    // As above, with `countNum` decimals below 10000 (clamped to 0..99).
    static std::string Number(float number, int countNum);

    static constexpr int kMaxDecimals = 99;

private:
    static std::string Short(float number, std::optional<int> countNum);
    // The "N<decimals>" format: grouped integer part, fixed decimals.
    static std::string Grouped(float value, int decimals);
    static std::string_view Special(float value);
};

}  // namespace lf
