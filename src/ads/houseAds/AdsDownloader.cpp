/*
 * Runs the house-ad cycle as two chains of coroutines, one loading and one showing. Begin resets
 * the panel and then fetches the feed, or goes straight to the picture when the process already
 * holds a feed; a finished picture may start the bounce by itself. The stored count moves on only
 * at the end of a showing, or when the feed arrives and the count points at this game. The ids
 * loading_ and showing_ let a new step stop the old one, with 0 meaning none.
 */
#include "ads/houseAds/AdsDownloader.h"

#include <algorithm>
#include <exception>

#include "platform/engine/GameObject.h"
#include "platform/engine/PictureSprite.h"
#include "platform/engine/UI.h"
#include "platform/services/Application.h"
#include "platform/services/GameConfig.h"
#include "platform/services/Log.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebRequest.h"
#include "state/PlayerData.h"
#include "state/Settings.h"
#include "state/StaticData.h"

namespace houseAds {

namespace {
constexpr const char* kCountKey = "houseAdCount";

// Taken by value because it is lower-cased in place. The lambda's unsigned char matters: tolower
// is undefined for negative char values.
bool HoldsQuorvel(std::string id) {
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return id.find("quorvel") != std::string::npos;
}
}  // namespace

int AdsDownloader::currentAdIndex() const {
    if (!HasGames()) return 0;
    const int n = static_cast<int>(StaticData::JsonData->games.size());
    // A count stored negative (by hand or an old build) still lands on a game.
    const int i = PlayerData::GetInt(kCountKey, 0) % n;
    // The remainder keeps the count's sign: with three games, 7 gives 1, while -4 gives -1 and
    // becomes 2.
    return i < 0 ? i + n : i;
}

void AdsDownloader::Start() {
    Begin();
}

void AdsDownloader::ShowHouseAd() {
    if (!isHouseAdready || !houseAd) return;
    // A second call restarts the bounce; two routines at once would fight over the panel's scale.
    if (showing_) StopCoroutine(showing_);
    showing_ = StartCoroutine(ShowRoutine());
}

void AdsDownloader::HideHouseAd() {
    // A picture that is ready while the panel is hidden is left alone, so a closed ad is not
    // brought back by this call.
    if (!isHouseAdready || (houseAd && houseAd->activeSelf())) Begin();
}

void AdsDownloader::CloseHouseAd() {
    if (showing_) StopCoroutine(showing_);
    showing_ = 0;
    if (houseAd) houseAd->SetActive(false);
    if (backdrop) backdrop->SetActive(false);
}

void AdsDownloader::OnInstallButtonClick(const std::string& url) {
    Application::OpenURL(url);
}

void AdsDownloader::Processjson(const std::string& jsonString) {
    // Parsing throws before the assignment, so a malformed feed leaves JsonData as it was and a
    // later Begin can download again. A valid feed without games is kept, and Begin then asks for
    // nothing more.
    StaticData::JsonData = std::make_shared<parseJSON>(parseJSON::FromJson(jsonString));
    if (!HasGames()) {
        Debug::Log("The house-ads feed lists no games; no house ad this time");
        return;
    }
    if (CurrentGame().gameName == CurrentGameName)
        PlayerData::SetInt(kCountKey, currentAdIndex() + 1);
    if (loading_) StopCoroutine(loading_);
    loading_ = StartCoroutine(DownloadPicture());
}

std::string AdsDownloader::FeedAddress() {
    const GameConfig& config = GameConfig::Get();
    return HoldsQuorvel(Application::identifier()) ? config.houseAdsFeedUrlAlt
                                                   : config.houseAdsFeedUrl;
}

void AdsDownloader::Begin() {
    // The bounce is stopped before the scale is reset, or its next step would enlarge the panel
    // again.
    if (showing_) StopCoroutine(showing_);
    showing_ = 0;
    if (houseAd) {
        SetScale(0.0f);
        houseAd->SetActive(false);
    }
    if (backdrop) backdrop->SetActive(false);
    if (loading_) StopCoroutine(loading_);
    loading_ = 0;
    // Before consent the hub only sends the player on to the consent screen: nothing is asked
    // for, and the hub that follows consent asks once.
    if (!Settings::mayUseNetwork()) return;
    if (!StaticData::JsonData) {
        loading_ = StartCoroutine(DownloadFeed());
    } else if (HasGames()) {
        loading_ = StartCoroutine(DownloadPicture());
    }
}

Routine AdsDownloader::DownloadFeed() {
    const std::string url = FeedAddress();
    if (url.empty()) {
        Debug::Log("No house-ads feed is set; no house ad");
        co_return;
    }
    std::shared_ptr<WebRequest> request = WebClient::Get(url);
    co_await Wait::Request(request);
    if (request->result() != WebResult::Success) {
        Debug::Log("House-ads feed " + AddressForLog(url) + ": " + request->error());
        co_return;
    }
    try {
        Processjson(request->text());
    } catch (const std::exception& e) {
        Debug::Log(std::string("House-ads feed ignored: ") + e.what());
    }
}

Routine AdsDownloader::DownloadPicture() {
    // A copy, not a reference: the feed or the count may change during the download, and the
    // address opened later must belong to this picture.
    const gameData game = CurrentGame();
    WebRequestOptions options;
    options.maxBytes = kPictureMaxBytes;
    options.fromDownloadedData = true;
    std::shared_ptr<WebRequest> request = WebClient::GetPicture(game.gameImageURL, options);
    co_await Wait::Request(request);
    if (request->result() != WebResult::Success) {
        Debug::Log("House-ad picture " + AddressForLog(game.gameImageURL) + ": " +
                   request->error());
        co_return;
    }
    SpritePtr sprite = TextureOf(*request);
    if (!sprite) co_return;  // TextureOf logged why
    // Set only after success, so a failed download leaves the earlier picture and address in
    // place.
    AdSprite = sprite;
    isHouseAdready = true;
    currentURL = game.gameURL;
    if (autoShowAdWhenRedy) ShowHouseAd();
}

Routine AdsDownloader::ShowRoutine() {
    float size = 0.0f;
    // Picture and name are filled in while the panel is still hidden, so the previous game does
    // not flash up.
    if (auto* image = houseAd->GetComponent<Image>()) image->sprite(AdSprite);
    Transform& panel = houseAd->transform();
    if (panel.childCount() > 0)
        if (auto* label = panel.GetChild(0)->gameObject()->GetComponentInChildren<Text>(true))
            label->text(CurrentGame().gameName);
    houseAd->SetActive(true);
    if (backdrop) backdrop->SetActive(true);
    // The scale grows in steps of 0.1 to just past 1.5, shrinks to just below 1.0 and then settles
    // at maxSize, 0.9 by default.
    while (panel.localScale().x <= 1.5f) {
        size += 0.1f;
        SetScale(size);
        co_await Wait::Seconds(0.001f);
    }
    while (panel.localScale().x >= 1.0f) {
        size -= 0.1f;
        SetScale(size);
        co_await Wait::Seconds(0.001f);
    }
    co_await Wait::Seconds(0.1f);
    SetScale(maxSize);
    if (panel.childCount() > 1)
        if (auto* install = panel.GetChild(1)->gameObject()->GetComponentInChildren<Button>(true)) {
            // Without this each showing would add a listener and one click would open several
            // pages. The address is read at the click, not when the listener is added.
            install->onClick.RemoveAllListeners();
            install->onClick.AddListener([this] { OnInstallButtonClick(currentURL); });
        }
    // Advanced last, since the label above reads the same count. Closing during the bounce stops
    // the routine before this line, so that game comes up again.
    PlayerData::SetInt(kCountKey, currentAdIndex() + 1);
    Debug::Log("showing Texture");
}

bool AdsDownloader::HasGames() {
    return StaticData::JsonData && !StaticData::JsonData->games.empty();
}

// Needs HasGames() to hold: without games currentAdIndex() answers 0, which is no valid position
// in an empty list.
const gameData& AdsDownloader::CurrentGame() const {
    return StaticData::JsonData->games[static_cast<size_t>(currentAdIndex())];
}

// Needs a houseAd; its callers test for one first.
void AdsDownloader::SetScale(float s) {
    houseAd->transform().localScale({s, s, s});
}

}  // namespace houseAds
