#pragma once
#include <climits>

namespace lf {

// Integer arithmetic that stops at the ends of the range instead of
// overflowing: counters fed by saved values (money, the level) may start at
// the largest int, and a wrapped counter would turn a fortune negative.
class Saturating {
public:
    static int Add(int a, int b) {
        int sum = 0;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? INT_MAX : INT_MIN;
    }
    static int Sub(int a, int b) {
        int difference = 0;
        if (!__builtin_sub_overflow(a, b, &difference)) return difference;
        return b < 0 ? INT_MAX : INT_MIN;
    }
    static int Mul(int a, int b) {
        int product = 0;
        if (!__builtin_mul_overflow(a, b, &product)) return product;
        return (a < 0) == (b < 0) ? INT_MAX : INT_MIN;
    }
};

}  // namespace lf
