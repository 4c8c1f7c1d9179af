#pragma once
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

}  // namespace json_detail

// Parses text. On failure returns nullopt and, when error is given, says why: empty text,
// text over maxBytes, nesting deeper than maxDepth, or the parser's message.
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
    if (json_detail::NestingDepth(text, maxDepth) > maxDepth) {
        return fail("nesting deeper than " + std::to_string(maxDepth) + " levels");
    }
    try {
        Json j = Json::parse(text.begin(), text.end());
        if (error) error->clear();
        return j;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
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
