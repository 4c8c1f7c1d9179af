/*
 * Puts an `ad` command and two expectations, `ad` and `reward`, into ScriptRunner's tables. A
 * script line is first held against its allowed forms by a check, then acted on through AdOverlay,
 * the simulated ad screen, or AdManager, the game's own side. No state is kept here: what shows
 * and what was earned is asked of those two each time. Actions that change what is on the screen
 * run one frame afterwards, while `ad fill` and the expectations run none.
 */
#include "app/ScriptAds.h"

#include <fmt/format.h>

#include <stdexcept>

#include "ads/AdManager.h"
#include "app/ScriptRunner.h"
#include "platform/sim/AdOverlay.h"

namespace {
using Command = ScriptRunner::Command;

// What is wrong with an "ad ..." line, "" when it is one of the forms.
std::string CheckAd(const Command& c) {
    const auto& w = c.words;
    // A bare `ad` gives an empty word here, which matches no form and so ends in the usage
    // message.
    std::string sub = w.size() > 1 ? w[1] : "";
    // The network's name is not looked at in this check; RunAd learns from SetFill whether it
    // exists.
    bool ok = (sub == "fill" && w.size() == 4 && (w[3] == "on" || w[3] == "off")) ||
              ((sub == "finish" || sub == "close" || sub == "review") && w.size() == 2) ||
              (sub == "show" && w.size() == 3 && (w[2] == "interstitial" || w[2] == "rewarded"));
    if (ok) return "";
    return "ad needs: fill mediation|second on|off, show interstitial|rewarded, finish, close or "
           "review";
}

// Returns false with *failure set when the line is well formed but the run's state does not allow
// it, such as closing an ad when none shows.
bool RunAd(const Command& c, ScriptRunner& runner, std::string* failure) {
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
        // One frame passes so that the game can react to the ad's end before the script's next
        // line looks at it.
        runner.Frames(1);
        return true;
    }
    if (sub == "show" && w.size() == 3 && (w[2] == "interstitial" || w[2] == "rewarded")) {
        AdManager* ads = AdManager::Instance();
        if (!ads) {
            *failure = "no ad manager in this scene";
            return false;
        }
        // Neither branch learns whether an ad came up, so the command succeeds either way; `expect
        // ad interstitial` on a later line tells.
        if (w[2] == "interstitial")
            ads->ShowInterstitialAd();
        else
            ads->ShowRewardedVideoAd(nullptr);  // the script's own, as no screen's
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
    // Reached when no form above matched. The conditions repeat those in CheckAd, so a new form
    // has to go into both: added to CheckAd alone, it would end here with an empty message.
    throw std::runtime_error(CheckAd(c));
}
}  // namespace

void RegisterAdScriptCommands() {
    ScriptRunner::AddCommand(ScriptRunner::Verb{
        "ad",
        {{"ad fill mediation|second on|off", "make a network fill its requests or not"},
         {"ad show interstitial|rewarded", "ask the ad manager to show one, as a screen would"},
         {"ad finish", "let the showing video run to its end and close it"},
         {"ad close", "close the showing ad now (a video closed early pays nothing)"},
         {"ad review", "dismiss the review card"}},
        CheckAd,
        RunAd});
    // As a rewarded screen does: a granted reward is reported as given at once, so it is
    // seen once.
    ScriptRunner::AddExpectation(ScriptRunner::Verb{
        "reward",
        {{"expect reward granted|none",
          "whether a video the script asked for earned its reward (then paid)"}},
        [](const Command& c) -> std::string {
            // The words still begin with `expect`, so the wanted state is words[2] and a full line
            // has three words.
            bool ok = c.words.size() == 3 && (c.words[2] == "granted" || c.words[2] == "none");
            return ok ? "" : "expect reward needs granted|none";
        },
        [](const Command& c, ScriptRunner&, std::string* failure) {
            AdManager* ads = AdManager::Instance();
            // The null caller is the one `ad show rewarded` passed, so this asks about the
            // script's own video. Without an ad manager the answer is `none`.
            bool granted = ads && ads->canGiveReward(nullptr);
            // Comes before the comparison, so a line that expected `none` and fails has reported
            // the reward too.
            if (granted) ads->ReportRewardIsGiven(nullptr);
            if (granted != (c.words[2] == "granted")) {
                *failure = fmt::format("expected reward {}, found {}", c.words[2],
                                       granted ? "granted" : "none");
                return false;
            }
            return true;
        }});
    ScriptRunner::AddExpectation(ScriptRunner::Verb{
        "ad",
        {{"expect ad none|interstitial|rewarded|banner", ""}},
        [](const Command& c) -> std::string {
            bool ok =
                c.words.size() == 3 && (c.words[2] == "none" || c.words[2] == "interstitial" ||
                                        c.words[2] == "rewarded" || c.words[2] == "banner");
            return ok ? "" : "expect ad needs none|interstitial|rewarded|banner";
        },
        [](const Command& c, ScriptRunner&, std::string* failure) {
            const std::string& what = c.words[2];
            if (!AdOverlay::Shows(what)) {
                *failure = fmt::format("expected ad {}, found {}", what, AdOverlay::Showing());
                return false;
            }
            return true;
        }});
}
