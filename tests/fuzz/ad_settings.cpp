// The remote ad settings file as the ad manager's downloader applies it after a download
// (AdFileDownloader::Processjson on the authored ad manager object). A text is either applied
// whole or refused with std::runtime_error, changing nothing; applied settings hold exactly
// the file's numbers, and the frequency and network order follow from them.
#include <cmath>

#include "ads/AdFileDownloader.h"
#include "ads/AdManager.h"
#include "ads/AdManagerObject.h"
#include "ads/Frequency.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Application.h"
#include "platform/services/Json.h"

using CoustomAdsScriptsByKZ::AdFileDownloader;
using CoustomAdsScriptsByKZ::parseJSON_AdManager;

namespace {
GameObject* object = nullptr;

// The file's integer under key, or 0 when it has none (the record's reading of a missing key).
long long FileInt(const Json& doc, const char* key) {
    auto it = doc.find(key);
    return it == doc.end() ? 0 : it->get<long long>();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Platform();
    object = AuthorAdManager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    auto* downloader = object->GetComponent<AdFileDownloader>();
    auto* manager = object->GetComponent<AdManager>();
    // A fresh run: no settings yet, the authored network order.
    downloader->checkFreq = false;
    downloader->JsonData = {};
    downloader->freq = 0;
    manager->priority = {Sequence::ChartBoost, Sequence::Unity};

    try {
        downloader->Processjson(text);
    } catch (const std::runtime_error&) {
        // Refused: what GetText logs. Nothing may have changed.
        FUZZ_CHECK(!downloader->checkFreq, "a refused file left settings in");
        FUZZ_CHECK(manager->priority[0] == Sequence::ChartBoost,
                   "a refused file changed the order");
        return 0;
    }
    // Anything else thrown escapes and is reported.

    const parseJSON_AdManager& s = downloader->JsonData;
    FUZZ_CHECK(downloader->checkFreq, "applied settings are not marked in");
    FUZZ_CHECK(downloader->freq == s.frequency, "freq is not the file's frequency");
    FUZZ_CHECK(std::isfinite(s.reviewVersion), "reviewVersion is not a finite number");

    // An applied file is a JSON object whose fields are what the record holds.
    auto doc = ParseJson(text, nullptr, 64 * 1024);
    FUZZ_CHECK(doc && doc->is_object(), "settings applied from a text that is no JSON object");
    FUZZ_CHECK(FileInt(*doc, "frequency") == s.frequency, "frequency differs from the file");
    FUZZ_CHECK(FileInt(*doc, "reviewAdfrequency") == s.reviewAdfrequency,
               "reviewAdfrequency differs from the file");
    FUZZ_CHECK(FileInt(*doc, "isInReview") == s.isInReview, "isInReview differs from the file");
    FUZZ_CHECK(FileInt(*doc, "isChartBoostFirst") == s.isChartBoostFirst,
               "isChartBoostFirst differs from the file");

    const int frequency = downloader->Frequency();
    FUZZ_CHECK(frequency == s.frequency || frequency == s.reviewAdfrequency,
               "the frequency is neither of the file's");
    FUZZ_CHECK(
        frequency == CoustomAdsScriptsByKZ::FrequencyFor(s, s.frequency, Application::version()),
        "the frequency does not follow the review rule");
    const Sequence first = s.isChartBoostFirst == 1 ? Sequence::ChartBoost : Sequence::Unity;
    FUZZ_CHECK(manager->priority[0] == first && manager->priority[1] != first,
               "the network order does not follow isChartBoostFirst");
    return 0;
}
