/*
 * Spreads the stored progress over the item objects of one page and turns a press into a stored
 * level index and a scene change. Enabling reads the cleared count, picks the page and records how
 * the items were authored; starting then shows that page, so the record exists before the first
 * layout alters anything. A layout puts an item back to its recorded look, then makes it cleared,
 * current or locked by comparing its level with the cleared count.
 */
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
#include "runner/RunnerProgress.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"
#include "state/Settings.h"

namespace LevelSelection {

namespace {
// Child positions inside an item, in the order Item::FillData also reads them; reordering an
// item's children breaks both.
constexpr int kClear = 0, kActive = 1, kUnActive = 2, kText = 3, kLock = 4, kStars = 5;

GameObject* Child(Transform& item, int i) {
    return i < item.childCount() ? item.GetChild(i)->gameObject() : nullptr;
}
void Show(Transform& item, int i, bool on) {
    if (GameObject* c = Child(item, i)) c->SetActive(on);
}
// The number a level shows: its index + 1, which for the last index there is lies past int.
void Label(Transform& item, int index) {
    if (GameObject* c = Child(item, kText))
        if (auto* t = c->GetComponent<Text>()) t->text(std::to_string(index + 1LL));
}
}  // namespace

Haptics* LevelSelection::haptics() {
    if (!_haptics) _haptics = Haptics::On(gameObject());
    return _haptics;
}

Transform* LevelSelection::container() const {
    return pageParent && pageParent->childCount() > 0 ? pageParent->GetChild(0) : nullptr;
}

// At least 1 even with no container or an empty one, since the page arithmetic divides by it.
int LevelSelection::perPage() const {
    Transform* items = container();
    return items ? std::max(items->childCount(), 1) : 1;
}

// With 16 items and 35 cleared levels, 35 / 16 + 1 gives 3 pages; with 32 cleared it is also 3,
// the last one opening with the level to play.
int LevelSelection::pageCount() const {
    return SaturatingAdd(cleared_ / perPage(), 1);
}

void LevelSelection::OnEnable() {
    // The banner comes later; its strip is kept from the first frame.
    AdManager::KeepBannerStrip();
    if (clickLvl) clickLvl->volume(Settings::soundVolume());
    cleared_ = RunnerProgress::Cleared();
    page_ = cleared_ / perPage();
    // Once: enabled again after a layout, the items no longer look as authored.
    if (!looks_.empty()) return;
    // Entry i belongs to item i, the pairing ShowPage relies on. A missing child leaves the
    // defaults in its entry.
    if (Transform* items = container())
        for (Transform* item : items->children()) {
            AuthoredLook look;
            if (GameObject* label = Child(*item, kText)) {
                look.labelShown = label->activeSelf();
                look.labelY = label->transform().anchoredPosition().y;
                if (auto* t = label->GetComponent<Text>()) look.labelColor = t->color();
            }
            if (GameObject* stars = Child(*item, kStars)) look.starsShown = stars->activeSelf();
            looks_.push_back(look);
        }
}

void LevelSelection::Start() {
    // A banner that throws is logged, and the grid is still laid out.
    try {
        if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAdTop();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("The level selection's banner failed: {}", e.what()));
    }
    ShowPage(page_);
    LogAnalyticsEvent("LevelSelection_reach");
}

void LevelSelection::ShowPage(int p) {
    Transform* items = container();
    if (!items) {
        Debug::LogError("The level selection has no item container under its page parent");
        return;
    }
    page_ = std::clamp(p, 0, pageCount() - 1);
    // In long long, as levels on the last page can lie past int; those exceed cleared_, so they
    // are locked and never narrowed. With 16 items and 35 cleared, page 2 starts at 32: items 0 to
    // 2 are cleared, item 3 is current and the rest are locked.
    const long long first = static_cast<long long>(page_) * perPage();
    size_t i = 0;
    for (Transform* item : items->children()) {
        if (i < looks_.size()) Restore(*item, looks_[i]);
        const long long level = first + static_cast<long long>(i++);
        if (level < cleared_)
            Cleared(*item, static_cast<int>(level));
        else if (level == cleared_)
            Current(*item, cleared_);
        else
            Locked(*item);
    }
}

// An item laid out for another page starts again from its authored look: the current
// level's label is lifted and black, a locked level's hidden.
void LevelSelection::Restore(Transform& item, const AuthoredLook& look) {
    if (GameObject* label = Child(item, kText)) {
        // A lift still running from the previous layout would move the label again after its
        // height is put back.
        Tweens::KillAll(label);
        label->SetActive(look.labelShown);
        glm::vec2 at = label->transform().anchoredPosition();
        label->transform().anchoredPosition({at.x, look.labelY});
        if (auto* t = label->GetComponent<Text>()) t->color(look.labelColor);
    }
    if (GameObject* stars = Child(item, kStars)) stars->SetActive(look.starsShown);
}

// Leaves the visibility of the label and stars to Restore, which has to run first in case the item
// was locked before.
void LevelSelection::Cleared(Transform& item, int n) {
    Show(item, kClear, true);
    Show(item, kActive, false);
    Show(item, kUnActive, false);
    Show(item, kLock, false);
    if (GameObject* stars = Child(item, kStars); stars && !starsSprites.empty()) {
        const int count = PlayerData::GetInt("levelStars" + std::to_string(n), 0);
        const int last = static_cast<int>(starsSprites.size()) - 1;
        // A stored 5 shows sprite 2 of three, or sprite 1 if there are only two; a negative count
        // shows sprite 0.
        if (auto* img = stars->GetComponent<Image>())
            img->sprite(starsSprites[std::clamp(count, 0, std::min(2, last))]);
    }
    Label(item, n);
    BindLevel(Child(item, kClear), item, n);
}

void LevelSelection::Current(Transform& item, int n) {
    Show(item, kClear, false);
    Show(item, kActive, true);
    Show(item, kUnActive, false);
    Show(item, kLock, false);
    Show(item, kStars, false);
    GameObject* active = Child(item, kActive);
    // As a child of the active background, the effect is hidden along with it on pages without the
    // current level.
    if (btnEffect && active) {
        btnEffect->SetParent(&active->transform(), false);
        btnEffect->SetAsLastSibling();
        Tweens::MoveAnchored(*btnEffect, {0, 0}, 0.1f);
    }
    if (GameObject* label = Child(item, kText)) {
        Tweens::MoveAnchoredY(label->transform(), 11.0f, 0.1f);
        if (auto* t = label->GetComponent<Text>()) t->color(Colors::black);
    }
    Label(item, n);
    BindLevel(active, item, n);
}

void LevelSelection::BindLevel(GameObject* background, Transform& item, int n) {
    auto* button = background ? background->GetComponent<Button>() : nullptr;
    if (!button) return;
    Item* level = item.gameObject()->GetComponent<Item>();
    // The same button serves another level after a page change; without this, one press would also
    // run the earlier level's handler.
    button->onClick.Clear();
    button->onClick.Bind("LevelSelection.OnLevelBtnClick",
                         [this, level, n] { OnLevelBtnClick(level, n); });
}

// Click handlers from an earlier page stay bound on the clear and active backgrounds, but both are
// hidden here.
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
    // Stored before the scene change, so the choice is in place when the runner opens.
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
