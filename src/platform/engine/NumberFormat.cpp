#include "platform/engine/NumberFormat.h"

#include <cstdlib>

std::string FormatCoins(long long value) {
    bool neg = value < 0;
    unsigned long long v = neg ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    std::string digits = std::to_string(v);
    if (digits.size() < 2) digits = "0" + digits;
    std::string out;
    int n = (int)digits.size();
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        int rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0) out += ',';
    }
    return neg ? "-" + out : out;
}

std::string TwoDigits(long long value) {
    bool neg = value < 0;
    unsigned long long v = neg ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    std::string d = std::to_string(v);
    if (d.size() < 2) d = "0" + d;
    return neg ? "-" + d : d;
}
