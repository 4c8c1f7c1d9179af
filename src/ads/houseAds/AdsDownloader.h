#pragma once
#include <memory>
#include <string>

#include "ads/houseAds/parseJSON.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"

class GameObject;

namespace houseAds {

// House ads: downloads the feed of the maker's other games once per process, picks one in a
// rotation that survives restarts ("houseAdCount"), downloads its picture and pops the panel
// up with a short bounce. The panel's image shows the picture, its first child the game's
// name and its second child the install button. No feed address, a feed without games or a
// picture that fails means no house ad; the game goes on. Nothing is asked for before the
// player's consent.
class AdsDownloader : public Component {
public:
    GameObject* houseAd = nullptr;
    bool isHouseAdready = false;
    bool autoShowAdWhenRedy = true;
    std::string currentURL;
    SpritePtr AdSprite;
    // This game's own name as the feed spells it, so the rotation passes over it.
    std::string CurrentGameName;
    float maxSize = 0.9f;
    // Optional: what the scene shows behind the panel (a dimmed screen) while it is up.
    GameObject* backdrop = nullptr;

    // "houseAdCount" taken into 0..n-1 for the n games of the feed; 0 without a feed or games.
    int currentAdIndex() const;

    void Start() override;
    void ShowHouseAd();
    void HideHouseAd();
    // The player's close: the panel goes and stays hidden until the component starts again
    // (HideHouseAd instead prepares the next game at once, which shows itself when ready).
    void CloseHouseAd();
    // Opens the store page; anything but an http or https address is refused with a log line.
    void OnInstallButtonClick(const std::string& url);
    void Processjson(const std::string& jsonString);

    // The feed address for this build: houseAdsFeedUrlAlt when the identifier holds
    // "quorvel" in any case, else houseAdsFeedUrl; empty when that setting is not given.
    static std::string FeedAddress();
    // Largest picture body accepted.
    static constexpr size_t kPictureMaxBytes = 8u << 20;

private:
    void Begin();
    Routine DownloadFeed();
    Routine DownloadPicture();
    Routine ShowRoutine();
    static bool HasGames();
    const gameData& CurrentGame() const;
    void SetScale(float s);

    RoutineId loading_ = 0;
    RoutineId showing_ = 0;
};

}  // namespace houseAds
