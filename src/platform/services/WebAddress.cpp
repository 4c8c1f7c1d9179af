#include "platform/services/WebAddress.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cctype>
#include <cstdint>
#include <memory>

#include "platform/services/LogText.h"

namespace {

constexpr size_t kMaxHostBytes = 253;

// The next code point of UTF-8 text at i (advancing i), or -1 when the bytes there are not
// UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
int32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    int len = lead < 0x80         ? 1
              : (lead >> 5) == 6  ? 2
              : (lead >> 4) == 14 ? 3
              : (lead >> 3) == 30 ? 4
                                  : 0;
    if (len == 0 || i + len > s.size()) return -1;
    int32_t cp = len == 1 ? lead : lead & (0x7f >> len);
    for (int k = 1; k < len; ++k) {
        if ((b(i + k) & 0xc0) != 0x80) return -1;
        cp = (cp << 6) | (b(i + k) & 0x3f);
    }
    static constexpr int32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return -1;
    i += len;
    return cp;
}

// Characters that are not seen, or that change how the text around them is shown: controls
// (C0, DEL, C1), white space, and Unicode's format marks (direction overrides and isolates,
// zero-width characters, separators, the byte-order mark, tags).
bool Invisible(int32_t cp) {
    if (cp <= 0x20 || (cp >= 0x7f && cp <= 0xa0) || cp == 0xad) return true;
    const struct {
        int32_t first, last;
    } kRanges[] = {
        {0x034f, 0x034f}, {0x061c, 0x061c}, {0x115f, 0x1160},   {0x1680, 0x1680},
        {0x180b, 0x180e}, {0x2000, 0x200f}, {0x2028, 0x202f},   {0x205f, 0x206f},
        {0x3000, 0x3000}, {0x3164, 0x3164}, {0xfe00, 0xfe0f},   {0xfeff, 0xfeff},
        {0xffa0, 0xffa0}, {0xfff0, 0xfffb}, {0x1d173, 0x1d17a}, {0xe0000, 0xe0fff},
    };
    for (const auto& r : kRanges)
        if (cp >= r.first && cp <= r.last) return true;
    return false;
}

// "" when the text is UTF-8 free of backslashes and invisible characters, else why not.
std::string TextProblem(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const int32_t cp = NextCodePoint(s, i);
        if (cp < 0) return "text that is not UTF-8";
        if (cp == '\\') return "a backslash";
        if (Invisible(cp)) return fmt::format("an invisible character (U+{:04X})", cp);
    }
    return "";
}

bool IsWebScheme(std::string scheme) {
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

struct UrlHandle {
    CURLU* h = curl_url();
    ~UrlHandle() { curl_url_cleanup(h); }
    // A part as curl rebuilds it, or nullopt when the address has none.
    std::optional<std::string> Part(CURLUPart part, unsigned flags = 0) const {
        char* text = nullptr;
        if (curl_url_get(h, part, &text, flags) != CURLUE_OK || !text) return std::nullopt;
        std::string out(text);
        curl_free(text);
        return out;
    }
};

std::optional<std::string> Refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> BrowserAddress(const std::string& url, std::string* why) {
    if (url.empty()) return Refuse(why, "empty address");
    if (url.size() > kBrowserAddressMaxBytes)
        return Refuse(why, fmt::format("the address is over {} bytes", kBrowserAddressMaxBytes));
    if (std::string p = TextProblem(url); !p.empty()) return Refuse(why, "the address holds " + p);

    // The parser would mend "https:/host" and "https:///host" as browsers do; an address the
    // game is given should not need mending.
    const size_t sep = url.find("://");
    if (sep == std::string::npos) return Refuse(why, "malformed address (no scheme://host)");
    if (!IsWebScheme(url.substr(0, sep)))
        return Refuse(why, "only http and https addresses open in a browser");
    if (sep + 3 >= url.size() || url[sep + 3] == '/')
        return Refuse(why, "malformed address (no scheme://host)");

    UrlHandle u;
    if (!u.h) return Refuse(why, "out of memory");
    const CURLUcode rc =
        curl_url_set(u.h, CURLUPART_URL, url.c_str(),
                     CURLU_DISALLOW_USER | CURLU_URLENCODE | CURLU_NON_SUPPORT_SCHEME);
    if (rc == CURLUE_USER_NOT_ALLOWED) return Refuse(why, "a user name or password in the address");
    if (rc != CURLUE_OK)
        return Refuse(why, fmt::format("malformed address ({})", curl_url_strerror(rc)));

    if (!IsWebScheme(u.Part(CURLUPART_SCHEME).value_or("")))
        return Refuse(why, "only http and https addresses open in a browser");
    // Percent signs in a host are decoded by the parser: the host is checked as it will be used.
    const std::string host = u.Part(CURLUPART_HOST).value_or("");
    if (host.empty() || host == "[]") return Refuse(why, "an address without a host");
    if (host.size() > kMaxHostBytes)
        return Refuse(why, fmt::format("a host name over {} bytes", kMaxHostBytes));
    if (std::string p = TextProblem(host); !p.empty()) return Refuse(why, "the host holds " + p);
    if (std::optional<std::string> port = u.Part(CURLUPART_PORT)) {
        const bool digits = !port->empty() && port->size() <= 5 &&
                            port->find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(*port) < 1 || std::stoi(*port) > 65535)
            return Refuse(why, "a port outside 1..65535");
    }
    std::optional<std::string> rebuilt = u.Part(CURLUPART_URL);
    if (!rebuilt) return Refuse(why, "malformed address");
    if (why) why->clear();
    return rebuilt;
}

std::string AddressForLog(std::string_view url) {
    return Quoted(WithoutCredentials(url));
}

bool IsLocalFileAddress(std::string_view url) {
    if (!url.empty() && url.front() == '/') return true;
    if (url.size() < 5) return false;
    std::string scheme(url.substr(0, 5));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "file:";
}
