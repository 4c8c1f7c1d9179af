#include "menus/LevelSelection.h"

#include <algorithm>
#include <exception>
#include <string>

#include "ads/AdManager.h"
#include "feedback/Analytics.h"
#include "feedback/Haptics.h"
#include "menus/LevelSelectionItem.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UI.h"
#include "platform/services/Log.h"
#include "runner/RunnerKeys.h"
#include "state/PlayerData.h"
#include "state/Settings.h"

namespace LevelSelection {

namespace {
constexpr int kClear = 0, kActive = 1, kUnActive = 2, kText = 3, kLock = 4, kStars = 5;

GameObject* Child(Transform& item, int i) {
    return i < item.childCount() ? item.GetChild(i)->gameObject() : nullptr;
}
void Show(Transform& item, int i, bool on) {
    if (GameObject* c = Child(item, i)) c->SetActive(on);
}
void Label(Transform& item, int number) {
    if (GameObject* c = Child(item, kText))
        if (auto* t = c->GetComponent<Text>()) t->text(std::to_string(number));
}
}  // namespace

Haptics* LevelSelection::haptics() {
    if (!_haptics) _haptics = Haptics::On(gameObject());
    return _haptics;
}

Transform* LevelSelection::container() const {
    return pageParent && pageParent->childCount() > 0 ? pageParent->GetChild(0) : nullptr;
}

void LevelSelection::OnEnable() {
    // The banner comes later; its strip is kept from the first frame.
    AdManager::KeepBannerStrip();
    if (clickLvl) clickLvl->volume(Settings::soundVolume());
    AddExtraItems(PlayerData::GetInt(RunnerKeys::kLevel, 0));
}

void LevelSelection::AddExtraItems(int cleared) {
    // From the last authored level on, one item more than the levels cleared, so the next
    // level always has an item (a player who cleared all 16 goes on with level 17).
    Transform* items = container();
    if (cleared < kAuthoredItems || !items) return;
    for (int i = 0; i < cleared - (kAuthoredItems - 1); ++i)
        if (GameObject* item = Instantiate(itemTemplate, items))
            item->name("Level_" + std::to_string(items->childCount()));
}

void LevelSelection::Start() {
    try {
        if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAdTop();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("The level selection's banner failed: {}", e.what()));
    }
    LayOut(PlayerData::GetInt(RunnerKeys::kLevel, 0));
    LogAnalyticsEvent("LevelSelection_reach");
}

void LevelSelection::LayOut(int cleared) {
    Transform* items = container();
    if (!items) {
        Debug::LogError("The level selection has no item container under its page parent");
        return;
    }
    int n = 0;
    for (Transform* item : items->children()) {
        if (n < cleared)
            Cleared(*item, n);
        else if (n == cleared)
            Current(*item, n);
        else
            Locked(*item);
        ++n;
    }
}

void LevelSelection::Cleared(Transform& item, int n) {
    Show(item, kClear, true);
    Show(item, kActive, false);
    Show(item, kUnActive, false);
    Show(item, kLock, false);
    if (GameObject* stars = Child(item, kStars); stars && !starsSprites.empty()) {
        const int count = PlayerData::GetInt("levelStars" + std::to_string(n), 0);
        const int last = static_cast<int>(starsSprites.size()) - 1;
        if (auto* img = stars->GetComponent<Image>())
            img->sprite(starsSprites[std::clamp(count, 0, std::min(2, last))]);
    }
    Label(item, n + 1);
    BindLevel(Child(item, kClear), item, n);
}

void LevelSelection::Current(Transform& item, int n) {
    Show(item, kClear, false);
    Show(item, kActive, true);
    Show(item, kUnActive, false);
    Show(item, kLock, false);
    Show(item, kStars, false);
    GameObject* active = Child(item, kActive);
    if (btnEffect && active) {
        btnEffect->SetParent(&active->transform(), false);
        btnEffect->SetAsLastSibling();
        Tweens::MoveAnchored(*btnEffect, {0, 0}, 0.1f);
    }
    if (GameObject* label = Child(item, kText)) {
        Tweens::MoveAnchoredY(label->transform(), 11.0f, 0.1f);
        if (auto* t = label->GetComponent<Text>()) t->color(Colors::black);
    }
    Label(item, n + 1);
    BindLevel(active, item, n);
}

void LevelSelection::BindLevel(GameObject* background, Transform& item, int n) {
    auto* button = background ? background->GetComponent<Button>() : nullptr;
    if (!button) return;
    Item* level = item.gameObject()->GetComponent<Item>();
    button->onClick.Clear();
    button->onClick.Bind("LevelSelection.OnLevelBtnClick",
                         [this, level, n] { OnLevelBtnClick(level, n); });
}

void LevelSelection::Locked(Transform& item) {
    Show(item, kClear, false);
    Show(item, kActive, false);
    Show(item, kText, false);
    Show(item, kStars, false);
    Show(item, kUnActive, true);
    Show(item, kLock, true);
}

void LevelSelection::OnLevelBtnClick(Item* /*level*/, int index) {
    Debug::Log("index");
    haptics()->SuccessButton();
    if (clickLvl) clickLvl->Play();
    PlayerData::SetInt(RunnerKeys::kSelectedLevel, index);
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    SceneManager::LoadScene("Game");
}

void LevelSelection::BackBtnClick() {
    haptics()->FailureButton();
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
    SceneManager::LoadScene("HomeScreen");
}

}  // namespace LevelSelection
