/*
 * Turns integers into display text by working on the digit string, never on floating point, so
 * large values keep each digit.
 */
#include "platform/engine/NumberFormat.h"

#include <cstdlib>

namespace {
std::string Grouped(long long value, size_t minDigits) {
    bool neg = value < 0;
    // Negating in unsigned arithmetic also works for the lowest long long, whose positive value
    // would overflow a signed one.
    unsigned long long v = neg ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    std::string digits = std::to_string(v);
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    std::string out;
    int n = (int)digits.size();
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        int rest = n - 1 - i;
        // Commas follow the count of digits still to come: in 1234567 they land after 1 (six left)
        // and 4 (three left).
        if (rest > 0 && rest % 3 == 0) out += ',';
    }
    return neg ? "-" + out : out;
}
}  // namespace

std::string FormatCoins(long long value) {
    return Grouped(value, 2);
}

std::string FormatAmount(long long value) {
    return Grouped(value, 1);
}

std::string TwoDigits(long long value) {
    bool neg = value < 0;
    unsigned long long v = neg ? 0ULL - (unsigned long long)value : (unsigned long long)value;
    std::string d = std::to_string(v);
    if (d.size() < 2) d = "0" + d;
    return neg ? "-" + d : d;
}
