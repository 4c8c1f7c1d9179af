#pragma once
#include <string>

class GameObject;
class Text;

// What the four toy boards share: the ad calls they make on start-up, on leaving and after a
// replay, the coin display and the play counter. Every ad call does nothing while the loaded
// scenes have no ad manager.
namespace ToyBoard {

// Before a board's first frame: the top banner, then an interstitial and a rewarded video
// to be ready later.
void StartAds();
// Leaving or replaying a board counts one interstitial request; the ad manager decides
// whether one shows.
void RequestInterstitial();
// After a replay: the top banner and a fresh interstitial.
void RefreshAds();

// The player's coins in the coin format ("00" for none).
void ShowCoins(Text* label);

// The preference key counting the completed plays of a toy ("iSPlayed" + its id).
std::string PlayedKey(const std::string& purchaseId);
// The preference key marking a toy whose board the player has opened ("Tried" + its id): the
// toy lists drop its "NEW" badge from then on, completed or not.
std::string TriedKey(const std::string& purchaseId);
// Marks the toy as tried, once (nothing is written when it is already marked).
void MarkTried(const std::string& purchaseId);
// One more completed play of the toy.
void CountPlay(const std::string& purchaseId);

// A push button's pressed side is its depth mirrored: local scale (x, y, z) becomes
// (x, y, -z), and the same again turns it back.
void MirrorDepth(GameObject* button);

// The colour pop shape the player chose on the toy list (0 when never chosen).
int SelectedShape();

}  // namespace ToyBoard
