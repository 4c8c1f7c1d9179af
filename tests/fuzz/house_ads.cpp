// The house-ads feed as the game takes it in: the downloaded text goes through the feed
// reader (houseAds::parseJSON::FromJson) and then through the component's own intake
// (AdsDownloader::Processjson), with a stored rotation count of any value. What holds: a feed
// the reader refuses throws only std::runtime_error; a feed it takes has the rotation land
// on one of its games, whatever the stored count, and a feed without games means no ad.
#include <stdexcept>

#include "ads/houseAds/AdsDownloader.h"
#include "ads/houseAds/parseJSON.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/services/WebRequest.h"
#include "state/PlayerData.h"
#include "state/StaticData.h"

namespace {
houseAds::AdsDownloader* g_ads = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Platform();
    WebClient::networkOn(false);  // the picture request a taken feed starts fails at once
    // Not started: no feed download of its own, and no picture download can finish here.
    g_ads = GameObject::Create("HouseAds")->AddComponent<houseAds::AdsDownloader>();
    g_ads->CurrentGameName = "PopStack";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes bytes(data, size);
    const int storedCount = bytes.Take<int32_t>();
    const std::string text = bytes.Rest();

    houseAds::parseJSON feed;
    try {
        feed = houseAds::parseJSON::FromJson(text);
    } catch (const std::runtime_error&) {
        return 0;  // refused, as the downloader logs it
    }

    PlayerData::SetInt("houseAdCount", storedCount);
    StaticData::JsonData.reset();
    g_ads->Processjson(text);
    FUZZ_CHECK(StaticData::JsonData != nullptr, "a taken feed left no data");
    const size_t games = StaticData::JsonData->games.size();
    FUZZ_CHECK(games == feed.games.size(), "the intake read another number of games");
    const int index = g_ads->currentAdIndex();
    if (games == 0) {
        FUZZ_CHECK(index == 0, "no games, yet index " + std::to_string(index));
    } else {
        FUZZ_CHECK(index >= 0 && static_cast<size_t>(index) < games,
                   "index " + std::to_string(index) + " of " + std::to_string(games) + " games");
    }
    // The picture download the intake started waits for a frame that never comes here; the
    // game ends such waits when it leaves the scene, the target after every input.
    g_ads->StopAllCoroutines();
    return 0;
}
