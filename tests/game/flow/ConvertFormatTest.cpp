#include "game/flow/ConvertFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace lf::test {
namespace {

struct NumberCase {
    float number;
    const char* text;
};

TEST(ConvertFormatTest, ShortFormOfMoney) {
    const NumberCase cases[] = {
        // below 10000: grouped, one decimal only when there is a fraction
        {0, "0"},
        {500, "500"},
        {2.5f, "2.5"},
        {1050, "1,050"},
        {9999, "9,999"},
        {9999.5f, "9,999.5"},
        // thousands, from 10000
        {10000, "10K"},
        {12500, "12.5K"},
        {12345, "12.3K"},
        {20000, "20K"},
        {21000, "21K"},
        {999999, "1,000.0K"},  // 999.999 shown with one decimal
        // millions, billions, trillions
        {1000000, "1M"},
        {1500000, "1.5M"},
        {2000000, "2M"},
        {1234567, "1.2M"},
        {123456789.0f, "123.5M"},
        {3e9f, "3B"},
        {1e12f, "1T"},
        {2.5e12f, "2.5T"},
        {1e15f, "1,000.0T"},  // not a whole multiple of 1e12 in floats
        // negative amounts take the plain row; their remainder is never above 0
        {-1500, "-1,500"},
        {-2.25f, "-2"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(ConvertFormat::Number(c.number), c.text) << c.number;
}

TEST(ConvertFormatTest, RoundsToNearestWithTiesToEvenOnTheFloatsExactValue) {
    const NumberCase cases[] = {
        {12250, "12.2K"},        // 12.25 exactly: a tie, to even
        {12750, "12.8K"},        // 12.75 exactly: a tie, to even
        {2.25f, "2.2"},
        {2.75f, "2.8"},
        {0.15f, "0.2"},          // 0.1500000060: above the tie
        {0.35f, "0.3"},          // 0.3499999940: below the tie
        {12350, "12.4K"},        // 12350 / 1000 is 12.3500003815 in floats
        {9999.96f, "10,000.0"},  // rounding carries into a new group
    };
    for (const NumberCase& c : cases) EXPECT_EQ(ConvertFormat::Number(c.number), c.text) << c.number;
}

TEST(ConvertFormatTest, CountNumSetsTheDecimalsBelow10000Only) {
    struct Case {
        float number;
        int countNum;
        const char* text;
    };
    const Case cases[] = {
        {2.5f, 2, "2.50"},
        {1234.5678f, 3, "1,234.568"},
        {5, 0, "5"},
        {2.5f, 0, "2"},       // a tie, to even
        {12500, 3, "12.5K"},  // from 10000 the table decides
        {2.5f, -1, "2"},      // no negative decimals: treated as 0
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertFormat::Number(c.number, c.countNum), c.text) << c.number;
    EXPECT_EQ(ConvertFormat::Number(1, 500), "1." + std::string(ConvertFormat::kMaxDecimals, '0'));
}

TEST(ConvertFormatTest, IgnoresTheSystemLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // Whatever locale happens to be installed, the output keeps "," and ".".
    for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) continue;
        EXPECT_EQ(ConvertFormat::Number(1234.5f), "1,234.5") << locale;
    }
    std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
}  // namespace lf::test
