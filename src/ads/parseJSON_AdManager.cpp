/*
 * Reads the ad settings from JSON text into a plain struct. FromJson parses the text under a size
 * cap, then passes the document to IntField and FloatField, which give 0 for an absent key and
 * throw for a wrong type or range. The first bad field ends the read, so a caller gets a whole
 * struct or an exception.
 */
#include "ads/parseJSON_AdManager.h"

#include <limits>
#include <stdexcept>

#include "platform/services/Json.h"

namespace CoustomAdsScriptsByKZ {

namespace {

// The settings file is a handful of numbers.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

int IntField(const Json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end()) return 0;
    bool fits = false;
    // Unsigned goes first because is_number_integer is also true for unsigned values. Comparing in
    // the unsigned type keeps very large numbers from wrapping: 3000000000 is refused here, and
    // 1.0, stored as a float, gets the type error below.
    if (it->is_number_unsigned()) {
        fits = it->get<Json::number_unsigned_t>() <=
               static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max());
    } else if (it->is_number_integer()) {
        auto n = it->get<Json::number_integer_t>();
        fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    } else {
        throw std::runtime_error(std::string(key) + " must be an integer, not " + it->type_name());
    }
    if (!fits) throw std::runtime_error(std::string(key) + " is out of range");
    return JsonAsInt(*it);
}

float FloatField(const Json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end()) return 0.0f;
    if (!it->is_number()) {
        throw std::runtime_error(std::string(key) + " must be a number, not " + it->type_name());
    }
    double d = it->get<double>();
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())) {
        throw std::runtime_error(std::string(key) + " is out of range");
    }
    return static_cast<float>(d);
}

}  // namespace

parseJSON_AdManager parseJSON_AdManager::FromJson(const std::string& text) {
    std::string error;
    std::optional<Json> doc = ParseJson(text, &error, kMaxSettingsBytes);
    if (!doc) throw std::runtime_error("ad settings: " + error);
    if (!doc->is_object()) throw std::runtime_error("ad settings: not a JSON object");
    // The field helpers name only the key, so the handler adds the prefix that the two throws
    // above already carry.
    try {
        parseJSON_AdManager s;
        s.frequency = IntField(*doc, "frequency");
        s.reviewAdfrequency = IntField(*doc, "reviewAdfrequency");
        s.isInReview = IntField(*doc, "isInReview");
        s.reviewVersion = FloatField(*doc, "reviewVersion");
        s.isChartBoostFirst = IntField(*doc, "isChartBoostFirst");
        return s;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("ad settings: ") + e.what());
    }
}

}  // namespace CoustomAdsScriptsByKZ
