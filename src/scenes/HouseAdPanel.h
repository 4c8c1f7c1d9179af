#pragma once
#include <string>

class GameObject;
namespace houseAds {
class AdsDownloader;
}

namespace Scenes {
// The house-ad card under `parent`: the picture, the game's name ("Name"), the install
// button ("InstallArea/Install") and a close button ("Close"), with the downloader that fills it on
// the object "HouseAds". The card starts hidden and pops up when a feed's picture is ready.
houseAds::AdsDownloader* AuthorHouseAd(GameObject* parent,
                                       const std::string& currentGameName = "PopStack");
}  // namespace Scenes
