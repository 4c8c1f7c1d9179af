/*
 * Makes outside text fit for a log line. Quoted walks the text one UTF-8 sequence at a time and
 * picks the treatment by its length: a stray byte is hex-escaped, a single byte goes through
 * AppendByte, and a longer sequence is decoded to see whether it is invisible. WithoutCredentials
 * is separate and does no quoting.
 */
#include "platform/services/LogText.h"

#include <fmt/format.h>

#include <cstdint>

#include "platform/services/Utf8.h"

namespace {

// C1 controls and the marks that are not seen or that reorder the text around them
// (direction overrides and isolates, zero-width characters, line and paragraph separators,
// the byte-order mark, tags).
bool Invisible(uint32_t cp) {
    const struct {
        uint32_t first, last;
    } kRanges[] = {
        {0x0080, 0x009f}, {0x00ad, 0x00ad}, {0x061c, 0x061c}, {0x180e, 0x180e}, {0x200b, 0x200f},
        {0x2028, 0x202e}, {0x2060, 0x206f}, {0xfeff, 0xfeff}, {0xfff9, 0xfffb}, {0xe0000, 0xe0fff},
    };
    for (const auto& r : kRanges)
        if (cp >= r.first && cp <= r.last) return true;
    return false;
}

// Expects one whole, valid sequence and checks nothing; an empty view must not be passed. For the
// bytes C3 A9 the lead gives 3 and the next byte 0x29, so the result is (3 << 6) | 0x29 = 0xE9.
uint32_t CodePoint(std::string_view s) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]) & 0x3fu; };
    const auto lead = static_cast<unsigned char>(s[0]);
    switch (s.size()) {
        case 2:
            return ((lead & 0x1fu) << 6) | b(1);
        case 3:
            return ((lead & 0x0fu) << 12) | (b(1) << 6) | b(2);
        case 4:
            return ((lead & 0x07u) << 18) | (b(1) << 12) | (b(2) << 6) | b(3);
        default:
            return lead;
    }
}

void AppendByte(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (c < 0x20 || c == 0x7f)
        out += fmt::format("\\x{:02x}", c);
    else
        out += static_cast<char>(c);
}

}  // namespace

std::string Quoted(std::string_view text, size_t maxBytes) {
    std::string out = "\"";
    size_t i = 0;
    while (i < text.size()) {
        size_t n = Utf8SequenceLength(text, i);
        // The limit counts bytes of the original, not of the escaped output, which can be longer.
        // With a limit of 4, "abcé" stops after "abc", since é would end at byte 5. Counting a
        // stray byte as 1 keeps the limit exact for it too.
        if (i + std::max<size_t>(n, 1) > maxBytes) break;
        if (n == 0) {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[i]));
            n = 1;
        } else if (n == 1) {
            AppendByte(out, static_cast<unsigned char>(text[i]));
        } else if (const uint32_t cp = CodePoint(text.substr(i, n)); Invisible(cp)) {
            out += fmt::format("\\u{{{:04x}}}", cp);
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    out += '"';
    // The note stands outside the closing quote, so it cannot be mistaken for part of the text.
    if (i < text.size()) out += fmt::format("\u2026 ({} bytes)", text.size());
    return out;
}

std::string WithoutCredentials(std::string_view url) {
    const size_t sep = url.find("://");
    if (sep == std::string_view::npos) return std::string(url);
    const size_t start = sep + 3;
    // The search ends where the host part does, so an @ in a path or query is left alone.
    const size_t end = std::min(url.find_first_of("/?#", start), url.size());
    const size_t at = url.substr(start, end - start).rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, start)) + "***" + std::string(url.substr(start + at));
}
