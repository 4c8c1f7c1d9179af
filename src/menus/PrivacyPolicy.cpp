/*
 * Takes the ad banner down when the screen starts, reads the policy text from disk on request, and
 * loads the main menu on agreement.
 */
#include "menus/PrivacyPolicy.h"

#include <fstream>
#include <sstream>

#include "ads/AdManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/GameConfig.h"
#include "platform/services/Log.h"
#include "platform/services/LogText.h"

void PrivacyPolicy::Start() {
    if (AdManager* ads = AdManager::Instance()) ads->DestroyBanner();
}

void PrivacyPolicy::OnAgreeButtonClick() {
    SceneManager::LoadScene("MainMenu");
}

std::string PrivacyPolicy::LoadText() {
    const std::string path = GameConfig::DataDir() + "/privacy_policy.txt";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // An empty file counts as unreadable as well, so the caller gets the notice instead of a blank
    // page.
    if (!in || text.str().empty()) {
        Debug::LogError("Could not read the privacy policy at " + Quoted(path));
        return "The privacy policy could not be shown. You can read it at " +
               GameConfig::Get().termsUrl + ".";
    }
    return text.str();
}
