/*
 * Walks text one UTF-8 sequence at a time to validate it, search it for control characters or
 * escape it. Each walk steps by Utf8SequenceLength, whose 0 marks a byte that starts no
 * well-formed sequence. Validation stops there, while the other walks move on by one byte.
 */
#include "platform/services/Utf8.h"

#include <fmt/format.h>

#include <algorithm>

size_t Utf8SequenceLength(std::string_view s, size_t i) {
    // Past the end this gives 0, which is no continuation byte, so a sequence cut short is
    // refused. Callers must keep i below the size, or the result is 1.
    auto byte = [&](size_t k) { return k < s.size() ? (unsigned char)s[k] : 0u; };
    unsigned b0 = byte(i);
    auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
        return byte(k) >= lo && byte(k) <= hi;
    };
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        // E0 needs A0.. (no overlongs), ED stops at 9F (no surrogates).
        unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        // F0 needs 90.. (no overlongs), F4 stops at 8F (U+10FFFF).
        unsigned lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = Utf8SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string EscapeInvalidUtf8(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t n = Utf8SequenceLength(text, i);
        if (n == 0) {
            out += fmt::format("\\x{:02X}", (unsigned char)text[i]);
            // Only one byte is skipped, so the scan resumes inside a broken sequence: the bytes E2
            // 82 41 come out as \xE2\x82A.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

namespace {
bool IsControlCharacter(std::string_view sequence) {
    const auto b0 = static_cast<unsigned char>(sequence.empty() ? 0 : sequence[0]);
    if (sequence.size() == 1) return b0 < 0x20 || b0 == 0x7F;
    // U+0080..U+009F, which some terminals act on as they do on escape sequences.
    return sequence.size() == 2 && b0 == 0xC2 && static_cast<unsigned char>(sequence[1]) <= 0x9F;
}
}  // namespace

bool HoldsControlCharacter(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = Utf8SequenceLength(text, i);
        // A stray byte is 0x80 or above, so on its own it never counts as a control character.
        if (n == 0) n = 1;
        if (IsControlCharacter(text.substr(i, n))) return true;
        i += n;
    }
    return false;
}

std::string EscapeForTerminal(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8SequenceLength(text, i);
        if (n == 0 || IsControlCharacter(text.substr(i, n))) {
            // Writes each byte of the sequence, so U+0085 becomes \xC2\x85; a stray byte has n of
            // 0 and still takes one step.
            for (size_t k = 0; k < std::max<size_t>(n, 1); ++k)
                out += fmt::format("\\x{:02X}", (unsigned char)text[i + k]);
            i += std::max<size_t>(n, 1);
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}
