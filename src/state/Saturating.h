#pragma once
#include <climits>

// Coin, spin and counter arithmetic that stops at the bounds of int instead of overflowing:
// a stored count at the edge (coins of -2147483648, a play count of 2147483647) stays there.
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

inline int SaturatingSub(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? INT_MAX : INT_MIN;
}
