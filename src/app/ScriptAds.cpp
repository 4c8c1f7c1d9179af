#include "app/ScriptAds.h"

#include <fmt/format.h>

#include <stdexcept>

#include "ads/AdManager.h"
#include "app/ScriptRunner.h"
#include "platform/sim/AdOverlay.h"

void RegisterAdScriptCommands() {
    ScriptRunner::AddCommand(
        "ad", [](const ScriptRunner::Command& c, ScriptRunner& runner, std::string* failure) {
            const auto& w = c.words;
            std::string sub = w.size() > 1 ? w[1] : "";
            if (sub == "fill" && w.size() == 4 && (w[3] == "on" || w[3] == "off")) {
                if (!AdOverlay::SetFill(w[2], w[3] == "on")) {
                    *failure = fmt::format("no ad network named '{}' (mediation or second)", w[2]);
                    return false;
                }
                return true;
            }
            if ((sub == "finish" || sub == "close") && w.size() == 2) {
                if (AdOverlay::fullScreen().kind == AdOverlay::Kind::None) {
                    *failure = "no full-screen ad is showing";
                    return false;
                }
                if (sub == "finish")
                    AdOverlay::Finish();
                else
                    AdOverlay::Close();
                runner.Frames(1);
                return true;
            }
            if (sub == "show" && w.size() == 3 && (w[2] == "interstitial" || w[2] == "rewarded")) {
                AdManager* ads = AdManager::Instance();
                if (!ads) {
                    *failure = "no ad manager in this scene";
                    return false;
                }
                if (w[2] == "interstitial")
                    ads->ShowInterstitialAd();
                else
                    ads->ShowRewardedVideoAd();
                runner.Frames(1);
                return true;
            }
            if (sub == "review" && w.size() == 2) {
                if (!AdOverlay::reviewCard().visible) {
                    *failure = "no review card is showing";
                    return false;
                }
                AdOverlay::DismissReviewCard();
                runner.Frames(1);
                return true;
            }
            throw std::runtime_error(
                "ad needs: fill mediation|second on|off, show interstitial|rewarded, finish, close "
                "or review");
        });
    // As a rewarded screen does: a granted reward is reported as given at once, so it is
    // seen once.
    ScriptRunner::AddExpectation(
        "reward", [](const ScriptRunner::Command& c, ScriptRunner&, std::string* failure) {
            if (c.words.size() != 3 || (c.words[2] != "granted" && c.words[2] != "none"))
                throw std::runtime_error("expect reward needs granted|none");
            AdManager* ads = AdManager::Instance();
            bool granted = ads && ads->canGiveReward();
            if (granted) ads->ReportRewardIsGiven();
            if (granted != (c.words[2] == "granted")) {
                *failure = fmt::format("expected reward {}, found {}", c.words[2],
                                       granted ? "granted" : "none");
                return false;
            }
            return true;
        });
    ScriptRunner::AddExpectation(
        "ad", [](const ScriptRunner::Command& c, ScriptRunner&, std::string* failure) {
            if (c.words.size() != 3)
                throw std::runtime_error("expect ad needs none|interstitial|rewarded|banner");
            const std::string& what = c.words[2];
            if (!AdOverlay::Shows(what)) {
                *failure = fmt::format("expected ad {}, found {}", what, AdOverlay::Showing());
                return false;
            }
            return true;
        });
}
