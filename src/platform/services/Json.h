#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Reading JSON files into the game's records. A key missing from a file reads as zero or
// empty, and so does a value of the wrong type (a number written as "3" is a string, not a
// number). A malformed file is reported to the caller, who logs it; nothing here throws.

using Json = nlohmann::json;

constexpr size_t kJsonDefaultMaxBytes = 1 << 20;
constexpr int kJsonDefaultMaxDepth = 64;

namespace json_detail {

// Deepest nesting of arrays and objects, counting outside strings only. Stops counting once
// past the limit.
inline int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

inline const Json* Member(const Json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Where a parse stopped, as line and column (both from 1) of the byte at `offset`.
inline std::string PlaceOf(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1) +
           " (byte " + std::to_string(offset + 1) + ")";
}

// What kind of fault the parser met, in words of our own: its messages quote the text they
// stopped at, and the text may be any file the settings point at, so none of it is repeated.
inline std::string FaultKind(int id, const std::string& what) {
    if (id == 406) return "number overflow";
    if (what.find("UTF-8") != std::string::npos) return "text that is not UTF-8";
    if (what.find("control character") != std::string::npos)
        return "a control character that must be escaped";
    // The parser says "unexpected end of input" when the text stops inside the document and
    // "expected end of input" when more follows a whole one.
    if (what.find("unexpected end of input") != std::string::npos) return "the text ends too early";
    if (what.find("expected end of input") != std::string::npos)
        return "more text after the end of the document";
    return "syntax error";
}

// The parser's events into a document, noting where and why a parse failed.
struct TrackingSax {
    explicit TrackingSax(Json& result) : dom(result, false) {}
    nlohmann::detail::json_sax_dom_parser<Json> dom;
    size_t failedAt = 0;
    std::string fault;

    bool null() { return dom.null(); }
    bool boolean(bool v) { return dom.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const std::string& s) {
        return dom.number_float(v, s);
    }
    bool string(std::string& v) { return dom.string(v); }
    bool binary(Json::binary_t& v) { return dom.binary(v); }
    bool start_object(std::size_t n) { return dom.start_object(n); }
    bool key(std::string& v) { return dom.key(v); }
    bool end_object() { return dom.end_object(); }
    bool start_array(std::size_t n) { return dom.start_array(n); }
    bool end_array() { return dom.end_array(); }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& e) {
        // The position counts the bytes read, the failing one included.
        failedAt = position > 0 ? position - 1 : 0;
        fault = FaultKind(e.id, e.what());
        return false;
    }
};

}  // namespace json_detail

// Parses text: one JSON document and nothing after it but white space. On failure returns
// nullopt and, when error is given, says why: empty text, text over maxBytes, nesting deeper
// than maxDepth, a NUL byte (which would otherwise end the text early and hide what follows),
// or where parsing stopped and what kind of fault it met. The message never quotes the text.
inline std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr,
                                     size_t maxBytes = kJsonDefaultMaxBytes,
                                     int maxDepth = kJsonDefaultMaxDepth) {
    auto fail = [&](std::string why) -> std::optional<Json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return fail("empty text");
    if (text.size() > maxBytes) {
        return fail("text too large: " + std::to_string(text.size()) + " bytes, limit " +
                    std::to_string(maxBytes));
    }
    if (size_t nul = text.find('\0'); nul != std::string_view::npos)
        return fail("a NUL byte at " + json_detail::PlaceOf(text, nul));
    if (json_detail::NestingDepth(text, maxDepth) > maxDepth) {
        return fail("nesting deeper than " + std::to_string(maxDepth) + " levels");
    }
    Json j;
    json_detail::TrackingSax sax(j);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json,
                             true) &&
             !sax.dom.is_errored();
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        if (sax.fault.empty()) sax.fault = "syntax error";
        return fail("parse error at " + json_detail::PlaceOf(text, sax.failedAt) + ": " +
                    sax.fault);
    }
    if (error) error->clear();
    return j;
}

// Value readers: the value itself, zero or empty when it has another type.
inline int JsonAsInt(const Json& v) {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        auto n = v.get<Json::number_integer_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return 0;
        return static_cast<int>(n);
    }
    if (v.is_number_unsigned()) {
        auto n = v.get<Json::number_unsigned_t>();
        return n > static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())
                   ? 0
                   : static_cast<int>(n);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Truncates toward zero when the result fits.
        if (!std::isfinite(d) || d <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0 ||
            d >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0) {
            return 0;
        }
        return static_cast<int>(d);
    }
    return 0;
}

inline double JsonAsDouble(const Json& v) {
    if (!v.is_number()) return 0.0;
    double d = v.get<double>();
    return std::isfinite(d) ? d : 0.0;
}

inline float JsonAsFloat(const Json& v) {
    double d = JsonAsDouble(v);
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return 0.0f;
    return static_cast<float>(d);
}

inline bool JsonAsBool(const Json& v) {
    return v.is_boolean() && v.get<bool>();
}

inline std::string JsonAsString(const Json& v) {
    return v.is_string() ? v.get<std::string>() : std::string();
}

// Member readers: j[key] read as above; zero or empty when j is not an object or has no key.
inline int JsonInt(const Json& j, std::string_view key) {
    const Json* v = json_detail::Member(j, key);
    return v ? JsonAsInt(*v) : 0;
}

inline float JsonFloat(const Json& j, std::string_view key) {
    const Json* v = json_detail::Member(j, key);
    return v ? JsonAsFloat(*v) : 0.0f;
}

inline double JsonDouble(const Json& j, std::string_view key) {
    const Json* v = json_detail::Member(j, key);
    return v ? JsonAsDouble(*v) : 0.0;
}

inline bool JsonBool(const Json& j, std::string_view key) {
    const Json* v = json_detail::Member(j, key);
    return v && JsonAsBool(*v);
}

inline std::string JsonString(const Json& j, std::string_view key) {
    const Json* v = json_detail::Member(j, key);
    return v ? JsonAsString(*v) : std::string();
}

// The member when it is an object (or an array); nullptr otherwise.
inline const Json* JsonObject(const Json& j, std::string_view key) {
    const Json* v = json_detail::Member(j, key);
    return v && v->is_object() ? v : nullptr;
}

inline const Json* JsonArray(const Json& j, std::string_view key) {
    const Json* v = json_detail::Member(j, key);
    return v && v->is_array() ? v : nullptr;
}
