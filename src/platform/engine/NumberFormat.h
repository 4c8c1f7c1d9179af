#pragma once
#include <string>

// The coin format "0,0": thousands grouped with commas and at least two digits
// (7 -> "07", 0 -> "00", 1234567 -> "1,234,567", -5 -> "-05").
std::string FormatCoins(long long value);
// An amount as prices and rewards read: thousands grouped with commas, no padding
// (7 -> "7", 1000 -> "1,000").
std::string FormatAmount(long long value);
// The format "00": at least two digits.
std::string TwoDigits(long long value);
