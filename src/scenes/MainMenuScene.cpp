#include <vector>

#include "ads/AdManagerObject.h"
#include "effects/ImageSingleFadeInOutEffect.h"
#include "effects/WhipeEffect.h"
#include "feedback/Haptics.h"
#include "menus/LeftSideBarItem.h"
#include "menus/MainMenu.h"
#include "menus/PopupPanel.h"
#include "platform/engine/ScrollRect.h"
#include "scenes/CalendarPanel.h"
#include "scenes/ChestGamePanel.h"
#include "scenes/Common.h"
#include "scenes/HouseAdPanel.h"
#include "scenes/InboxPanel.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace {

// Hub entries whose screen is not in the game yet stay hidden, so no button leads nowhere.
// The change that adds a screen turns its entry on here.
constexpr bool kShowSpin = true;           // "Spin"
constexpr bool kShowDailyGift = true;      // "DailyReward"
constexpr bool kShowRewardedVideo = true;  // "RewardedVideo"
constexpr bool kShowSettings = true;       // "SettingsScene"
constexpr bool kShowPrivacy = true;        // "PP"
constexpr bool kShowChestGame = true;      // the chest game's panel

constexpr float kSideBarButton = 84;

struct Slot {
    bool shown;
    GameObject* object;
};

// Lines up the shown entries from `first`, `step` apart, and hides the others.
void LayOut(const std::vector<Slot>& slots, glm::vec2 first, glm::vec2 step) {
    glm::vec2 at = first;
    for (const Slot& s : slots) {
        s.object->SetActive(s.shown);
        if (!s.shown) continue;
        s.object->transform().anchoredPosition(at);
        at += step;
    }
}

// A side-bar button: a glow that pulses behind the face while something waits, the face
// with its picture, an alarm badge and a caption.
LeftSideBarItem* MakeSideBarItem(GameObject* bar, const std::string& name,
                                 const std::string& picture, const std::string& caption,
                                 const std::string& badgeText = "") {
    GameObject* root = MakeObject(bar, name, Anchor::Top, {0, 0}, {kSideBarButton, kSideBarButton});
    root->AddComponent<Button>();
    auto* item = root->AddComponent<LeftSideBarItem>();
    Image* glow =
        MakeImage(root, "Glow", "soft_dot", Anchor::Center, {0, 0}, {150, 150}, C(Palette::kGold));
    glow->raycastTarget(false);
    Image* face = MakeImage(root, "Face", "button_secondary", Anchor::Center, {0, 0},
                            {kSideBarButton, kSideBarButton});
    face->type(Image::Type::Sliced);
    Image* pic = MakeImage(face->gameObject(), "Icon", picture, Anchor::Center, {0, 3}, {54, 54});
    pic->raycastTarget(false);
    pic->preserveAspect(true);
    if (!badgeText.empty()) {
        auto* t = MakeLabel(pic->gameObject(), "Text", badgeText, 24, Anchor::Center, {0, -2},
                            {40, 30}, C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
        t->outlineColor(C(Palette::WithAlpha(Palette::kWhite, 200)));
    }
    Image* alarm = MakeImage(root, "Alarm", "circle", Anchor::TopRight, {-6, -6}, {30, 30},
                             C(Palette::kDanger));
    alarm->raycastTarget(false);
    item->AlarmTxt = MakeLabel(alarm->gameObject(), "Text", "!", 22, Anchor::Center, {0, 1},
                               {30, 30}, C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    auto* cap = MakeLabel(root, "Caption", caption, 19, Anchor::Bottom, {0, -14}, {110, 26},
                          C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    cap->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 170)));
    item->Glow = glow->gameObject();
    item->Alarm = alarm->gameObject();
    auto* pulse = root->AddComponent<ImageSingleFadeInOutEffect>();
    pulse->image = glow;
    // Off until the menu's first check.
    item->Glow->SetActive(false);
    item->Alarm->SetActive(false);
    return item;
}

void MakeSideBar(GameObject* canvas, MainMenu* menu, PopupPanel* calendar, PopupPanel* chests) {
    GameObject* bar = MakeObject(canvas, "SideBar", Anchor::Left, {62, 60}, {110, 520});
    menu->chestGameButton = MakeSideBarItem(bar, "chestGameButton", "chest", "Chest");
    menu->daily7DayRewardButton =
        MakeSideBarItem(bar, "daily7DayRewardButton", "star", "7 Days", "7");
    menu->RVButton = MakeSideBarItem(bar, "RVButton", "icon_play", "Free Coins");
    menu->dailyGiftButton = MakeSideBarItem(bar, "dailyGiftButton", "gift", "Daily Gift");
    auto button = [](LeftSideBarItem* item) { return item->gameObject()->GetComponent<Button>(); };
    BIND_CLICK(button(menu->chestGameButton)->onClick, chests, PopupPanel, Open);
    BIND_CLICK(button(menu->daily7DayRewardButton)->onClick, calendar, PopupPanel, Open);
    // The badges follow what was done on the panels.
    BIND_CLICK(calendar->onClosed, menu, MainMenu, CheckLeftSideOptions);
    BIND_CLICK(button(menu->RVButton)->onClick, menu, MainMenu, OpenRewardedVideo);
    BIND_CLICK(button(menu->dailyGiftButton)->onClick, menu, MainMenu, OpenDailyReward);
    LayOut({{kShowChestGame, menu->chestGameButton->gameObject()},
            {true, menu->daily7DayRewardButton->gameObject()},
            {kShowRewardedVideo, menu->RVButton->gameObject()},
            {kShowDailyGift, menu->dailyGiftButton->gameObject()}},
           {0, -60}, {0, -118});
}

// The inbox button, under the coins: its badge counts the gifts that can be claimed.
void MakeInboxButton(GameObject* canvas, MainMenu* menu) {
    LeftSideBarItem* item = MakeSideBarItem(canvas, "InboxButton", "icon_mail", "Inbox");
    item->transform().SetRect(Anchor::TopRight, {-62, -170}, {kSideBarButton, kSideBarButton});
    PopupPanel* inbox = Scenes::AuthorInbox(item);
    BIND_CLICK(item->gameObject()->GetComponent<Button>()->onClick, inbox, PopupPanel, Open);
    BIND_CLICK(inbox->onClosed, menu, MainMenu, CheckLeftSideOptions);
}

// A shine that sweeps across the button every few seconds, clipped to it.
void AddShine(GameObject* button) {
    button->AddComponent<RectMask2D>();
    auto* shine =
        MakeImage(button, "Shine", "", Anchor::Center, {-240, 0}, {44, 190}, Color(1, 1, 1, 0.3f));
    shine->raycastTarget(false);
    shine->transform().localEulerAngles({0, 0, -20});
    auto* wipe = shine->gameObject()->AddComponent<WhipeEffect>();
    wipe->endPos = {720, 0};
    wipe->time = 2.6f;
    wipe->delay = 1.5f;
}

// A round button with its caption underneath.
Button* MakeHubButton(GameObject* row, const std::string& name, const std::string& icon,
                      const std::string& caption, ButtonStyle style) {
    Button* b = MakeIconButton(row, name, icon, Anchor::Center, {0, 0}, 88, style);
    auto* t = MakeLabel(b->gameObject(), "Caption", caption, 20, Anchor::Bottom, {0, -20}, {96, 28},
                        C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    t->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 170)));
    return b;
}

void MakeBottomRow(GameObject* canvas, MainMenu* menu) {
    GameObject* row = MakeObject(canvas, "Buttons", Anchor::Center, {0, -300}, {540, 140});
    Button* shop = MakeHubButton(row, "Shop", "icon_shop", "Shop", ButtonStyle::Primary);
    BIND_CLICK(shop->onClick, menu, MainMenu, OnShopButtonClick);
    Button* spin = MakeHubButton(row, "Spin", "icon_spin", "Spin", ButtonStyle::Primary);
    BIND_CLICK(spin->onClick, menu, MainMenu, PlaySpinButtonClick);
    Button* rate = MakeHubButton(row, "Rate", "star", "Rate Us", ButtonStyle::Secondary);
    BIND_CLICK(rate->onClick, menu, MainMenu, requestForRew);
    Button* settings =
        MakeHubButton(row, "Settings", "icon_settings", "Settings", ButtonStyle::Secondary);
    BIND_CLICK(settings->onClick, menu, MainMenu, OpenSettings);
    menu->SettingsIcon = settings->transform().Find("Icon")->gameObject();
    Button* privacy = MakeHubButton(row, "Privacy", "icon_lock", "Privacy", ButtonStyle::Secondary);
    BIND_CLICK(privacy->onClick, menu, MainMenu, PrivacyPolicyButtonClick);

    const std::vector<Slot> slots = {{true, shop->gameObject()},
                                     {kShowSpin, spin->gameObject()},
                                     {true, rate->gameObject()},
                                     {kShowSettings, settings->gameObject()},
                                     {kShowPrivacy, privacy->gameObject()}};
    int shown = 0;
    for (const Slot& s : slots) shown += s.shown;
    constexpr float kStep = 104;
    LayOut(slots, {-kStep * static_cast<float>(shown - 1) / 2, 0}, {kStep, 0});
}

}  // namespace

void Scenes::BuildMainMenu() {
    AuthorAdManager();
    // The calendar first: its tiles exist before the menu's first badge check.
    const CalendarParts calendar = AuthorCalendar();
    Common::AuthorNotifications();
    auto* canvas = MakeScreen("Canvas");
    auto* menuObj = GameObject::Create("Menu", canvas);
    menuObj->transform().Stretch();
    auto* menu = menuObj->AddComponent<MainMenu>();
    menuObj->AddComponent<Haptics>();
    menu->dailyRewards = calendar.calendar;
    menu->coinsText = MakeCoinDisplay(canvas, "Coins", Anchor::TopRight, {-110, -56});
    menu->spinsText = MakeCounterPill(canvas, "Spins", "icon_spin", Anchor::TopLeft, {110, -56});
    // Logo, title and play sit a little right of centre, clear of the side bar.
    MakeImage(canvas, "Logo", "logo_stack", Anchor::Top, {30, -250}, {220, 220});
    MakeTitle(canvas, "Title", "PopStack", Anchor::Top, {30, -400}, 60);

    // Held to the top like the title, so a banner above the game never squeezes the two.
    auto* play = MakeButton(canvas, "Play", "PLAY", Anchor::Top, {30, -520}, {300, 120},
                            ButtonStyle::Success, 48);
    BIND_CLICK(play->onClick, menu, MainMenu, PlayButtonClick);
    AddShine(play->gameObject());
    MakeBottomRow(canvas, menu);
    MakeSideBar(canvas, menu, calendar.panel, Scenes::AuthorChestGame(menu));
    MakeInboxButton(canvas, menu);
    // Last, so the card pops up over the hub; it shows only when a feed is set.
    AuthorHouseAd(canvas);
}
