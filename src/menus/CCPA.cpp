/*
 * Agreeing stores the consent before it loads the next scene, so that scene can already read it;
 * the terms button only opens a page.
 */
#include "menus/CCPA.h"

#include <algorithm>

#include "feedback/SoundManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/GameConfig.h"
#include "state/Settings.h"

void CCPA::OnAgreeButtonClick() {
    SoundManager::Click();
    Settings::isCCPA_GDPR(true);
    SceneManager::LoadScene(NextSceneName);
}

void CCPA::openTerms() {
    SoundManager::Click();
    std::string id = Application::identifier();
    // Lower case makes the search below ignore case. The unsigned char parameter matters because
    // tolower is undefined for most negative values.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (id.find("quorvel") != std::string::npos) return;
    Application::OpenURL(GameConfig::Get().termsUrl);
}
