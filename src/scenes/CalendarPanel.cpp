/*
 * Builds the daily rewards calendar: an overlay with an active holder and a hidden panel. The
 * holder carries DailyRewards, which gets the reward list and the clocks, and
 * DailyRewardsInterface, which gets pointers to the labels, buttons and panels made here. Day
 * tiles are not made during the build; the interface receives MakeTile as the function for them.
 * Inside the panel the order matters, since the coin flight needs the coin text to exist already.
 */
#include "scenes/CalendarPanel.h"

#include <nlohmann/json.hpp>

#include "menus/BackOnEscape.h"
#include "menus/PopupPanel.h"
#include "platform/engine/Event.h"
#include "platform/services/GameConfig.h"
#include "platform/services/Log.h"
#include "rewards/DailyRewardUI.h"
#include "rewards/DailyRewards.h"
#include "rewards/DailyRewardsInterface.h"
#include "scenes/RewardScenes.h"
#include "scenes/ShopParts.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace {

constexpr glm::vec2 kCardSize{480, 780};
constexpr glm::vec2 kTileSize{420, 62};
constexpr float kTileGap = 8;
// How far the middle of a tile's mark sits from the tile's right side: the mark stays inside
// the tile's rounded end, clear of the amount.
constexpr float kMarkInset = 68;

// Gives one reward per day, in day order. The panel reserves room for exactly seven rows, so a
// longer list also needs a taller Days area. An amount of 1000 or more gets the chest picture, so
// here only the last day does.
std::vector<Reward> CalendarRewards() {
    const int coins[] = {100, 150, 200, 300, 400, 500, 1000};
    std::vector<Reward> list;
    for (int amount : coins)
        list.push_back({"Coins", amount, GetSprite(amount >= 1000 ? "chest" : "coin")});
    return list;
}

// The web clocks of the settings key "webClockUrls" (a list of addresses). None by default:
// the check is then off and says nothing.
std::vector<CloudClock> WebClocks() {
    const auto& extra = GameConfig::Get().extra;
    std::vector<CloudClock> clocks;
    auto it = extra.find("webClockUrls");
    if (it == extra.end()) return clocks;
    // A setting of the wrong type is logged and treated like a missing one, so a bad settings file
    // does not stop the menu from being built.
    if (!it->is_array()) {
        Debug::LogError(
            "The setting webClockUrls must be a list of addresses; no web clock is used");
        return clocks;
    }
    for (const auto& url : *it) {
        // The type is tested first because get<std::string>() throws on a JSON value that is not a
        // string. One bad entry costs only itself; the others are still used.
        if (!url.is_string() || url.get<std::string>().empty()) {
            Debug::LogError(
                "The setting webClockUrls holds an entry that is not an address; it is skipped");
            continue;
        }
        CloudClock c;
        // The number counts accepted clocks, not list positions: if the second of three entries is
        // bad, the third one is named "web clock 2".
        c.name = "web clock " + std::to_string(clocks.size() + 1);
        c.url = url.get<std::string>();
        clocks.push_back(c);
    }
    return clocks;
}

GameObject* Mark(GameObject* tile, const std::string& name, const std::string& label,
                 ButtonStyle style) {
    // The style's numeric value is the index here, so the order must match the ButtonStyle enum,
    // and a new style needs a new entry before it is used.
    static const char* kSprites[] = {"button", "button_secondary", "button_danger",
                                     "button_success"};
    Image* pill = MakeImage(tile, name, kSprites[static_cast<int>(style)], Anchor::Right,
                            {-kMarkInset, 0}, {92, 46});
    pill->type(Image::Type::Sliced);
    // The tile itself carries the Button, so the mark on top of it leaves taps alone.
    pill->raycastTarget(false);
    auto* t = MakeLabel(pill->gameObject(), "Label", label, 20, Anchor::Center, {0, 3}, {82, 36},
                        C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    t->outlineColor(Color(0, 0, 0, 0.25f));
    return pill->gameObject();
}

// The mark of the day that comes next: a flat outlined tag, not a button, since it cannot be
// pressed yet.
GameObject* NextMark(GameObject* tile) {
    Image* tag = MakeImage(tile, "Next", "pill", Anchor::Right, {-kMarkInset, 0}, {92, 40},
                           C(Palette::WithAlpha(Palette::kSecondaryButton, 45)));
    tag->type(Image::Type::Sliced);
    tag->raycastTarget(false);
    MakeLabel(tag->gameObject(), "Label", "NEXT", 18, Anchor::Center, {0, 1}, {82, 34},
              C(Palette::Darken(Palette::kSecondaryButton, 0.4f)), TextAnchor::MiddleCenter, true);
    return tag->gameObject();
}

// One day tile: the reward's picture, "Day n", the amount and the state marks.
DailyRewardUI* MakeTile(GameObject* parent) {
    Image* face = MakeImage(parent, "Day", "pill", Anchor::TopLeft, {0, 0}, kTileSize,
                            C(Palette::kPanelEdge));
    face->type(Image::Type::Sliced);
    GameObject* tile = face->gameObject();
    // The button sits on the face image, the one picture of the tile that keeps its raycast
    // target; the pictures laid over it switch theirs off.
    tile->AddComponent<Button>();
    auto* ui = tile->AddComponent<DailyRewardUI>();
    ui->showRewardName = true;
    ui->imageRewardBackground = MakeImage(tile, "Background", "circle", Anchor::Left, {36, 0},
                                          {50, 50}, C(Palette::Lighten(Palette::kGold, 0.55f)));
    ui->imageRewardBackground->raycastTarget(false);
    ui->imageReward = MakeImage(tile, "Picture", "", Anchor::Left, {36, 0}, {38, 38});
    ui->imageReward->raycastTarget(false);
    ui->imageReward->preserveAspect(true);
    ui->textDay = MakeLabel(tile, "DayLabel", "Day", 24, Anchor::Left, {122, 2}, {84, 40},
                            C(Palette::kTextDark), TextAnchor::MiddleLeft, true);
    // Wide enough for "1,000 Coins" at the size of the other amounts.
    ui->textReward = MakeLabel(tile, "Amount", "", 20, Anchor::Center, {22, 2}, {140, 40},
                               C(Palette::kGoldDark), TextAnchor::MiddleRight, true);
    // The mark's middle is 68 from the right and it is 92 wide, so it begins 306 from the left of
    // the 420 wide tile. The amount ends at 302, which leaves 4 units between them. A wider mark
    // or amount would make them overlap.
    ui->foucsToday = Mark(tile, "Today", "CLAIM", ButtonStyle::Success);
    ui->foucs = NextMark(tile);
    // Groups the veil and the check badge under one object, so a single switch shows or hides the
    // whole claimed state.
    GameObject* claimed = MakeObject(tile, "Claimed", Anchor::Center, {0, 0}, kTileSize);
    claimed->transform().Stretch();
    auto* veil = MakeImage(claimed, "Veil", "pill", Anchor::Center, {0, 0}, kTileSize,
                           Color(1, 1, 1, 0.45f));
    veil->type(Image::Type::Sliced);
    veil->raycastTarget(false);
    veil->transform().Stretch();
    auto* badge = MakeImage(claimed, "Check", "circle", Anchor::Right, {-kMarkInset, 0}, {46, 46},
                            C(Palette::kSuccess));
    badge->raycastTarget(false);
    MakeImage(badge->gameObject(), "Icon", "icon_check", Anchor::Center, {0, 0}, {30, 30})
        ->raycastTarget(false);
    // The three states share the same spot at the right end of the tile, so all start hidden and
    // the tile shows none until its state is known.
    for (GameObject* mark : {ui->foucsToday, ui->foucs, claimed}) mark->SetActive(false);
    ui->claimed = claimed;
    return ui;
}

// The card that tells what a claim gave; hidden until a claim.
void MakeResultCard(GameObject* panel, DailyRewardsInterface* ui) {
    GameObject* result = MakeObject(panel, "Result", Anchor::Center, {0, 0}, {540, 960});
    // Stretching ties the layer to its parent's size, so 540 by 960 is only the starting size and
    // the dim still covers a screen of another shape.
    result->transform().Stretch();
    MakeImage(result, "Dim", "", Anchor::Center, {0, 0}, {540, 960},
              Color(0.1f, 0.05f, 0.2f, 0.45f))
        ->transform()
        .Stretch();
    Image* card = MakePanel(result, "Card", Anchor::Center, {0, 0}, {400, 440});
    GameObject* c = card->gameObject();
    MakeCardTitle(c, "Reward!", -56, 48);
    MakeImage(c, "Glow", "soft_dot", Anchor::Center, {0, 44}, {190, 190},
              C(Palette::WithAlpha(Palette::kGold, 150)))
        ->raycastTarget(false);
    ui->imageReward = MakeImage(c, "Picture", "coin", Anchor::Center, {0, 44}, {110, 110});
    ui->imageReward->preserveAspect(true);
    ui->textReward = MakeLabel(c, "Text", "", 30, Anchor::Center, {0, -58}, {360, 50},
                               C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    // The button is only stored in the interface here; no click handler is bound to it in this
    // function.
    ui->buttonCloseReward =
        MakeButton(c, "OK", "OK", Anchor::Bottom, {0, 78}, {200, 80}, ButtonStyle::Success, 34);
    ui->panelReward = result;
    result->SetActive(false);
}

// Buttons that move the calendar's clock, for trying it out; shown only with isDebug.
void MakeDebugPanel(GameObject* card, DailyRewardsInterface* ui) {
    // The negative offset hangs the row below the card's bottom edge, so it takes no room from the
    // calendar.
    GameObject* debug = MakeObject(card, "Debug", Anchor::Bottom, {0, -50}, {460, 70});
    const char* names[] = {"+1 Day", "+1 Hour", "Reset", "Reload"};
    // Holds the addresses of the interface's button fields, so the loop can fill them. Names and
    // fields are paired by position: reordering one list alone would put a label on the wrong
    // button.
    Button** buttons[] = {&ui->buttonAdvanceDay, &ui->buttonAdvanceHour, &ui->buttonReset,
                          &ui->buttonReloadScene};
    // The middles lie at 58, 173, 288 and 403. With a width of 108 the buttons span 4 to 457 of
    // the 460 wide row, with 7 units between them.
    for (int i = 0; i < 4; ++i)
        *buttons[i] = MakeButton(debug, names[i], names[i], Anchor::Left, {58.0f + i * 115, 0},
                                 {108, 56}, ButtonStyle::Secondary, 20);
    ui->panelDebug = debug;
    ui->isDebug = false;
}

// Builds the panel and fills in the interface's pointers on the way. It is returned switched off,
// with its PopupPanel as the handle for opening it.
PopupPanel* MakeCalendarPanel(GameObject* root, DailyRewardsInterface* ui) {
    GameObject* panel = MakeObject(root, "Panel", Anchor::Center, {0, 0}, {540, 960});
    panel->transform().Stretch();
    auto* popup = panel->AddComponent<PopupPanel>();
    MakeImage(panel, "Dim", "", Anchor::Center, {0, 0}, {540, 960}, Color(0.1f, 0.05f, 0.2f, 0.55f))
        ->transform()
        .Stretch();
    Image* card = MakePanel(panel, "Card", Anchor::Center, {0, -20}, kCardSize);
    GameObject* c = card->gameObject();
    MakeCardTitle(c, "7-Day Rewards", -58, 38);
    Button* close = MakeIconButton(c, "Close", "icon_close", Anchor::TopRight, {-44, -50}, 60,
                                   ButtonStyle::Danger);
    BIND_CLICK(close->onClick, popup, PopupPanel, Close);
    BackOnEscape::For(close);
    ui->textCoins = MakeCoinDisplay(c, "Coins", Anchor::Top, {0, -124});

    // A row takes 62 + 8 = 70, so seven take 490. The offset names the middle of the area: -170 -
    // 245 = -415 puts its top at -170 and its bottom at -660. The status label's top edge is at
    // -674 on the 780 high card, so there is no room for an eighth row.
    GameObject* days =
        MakeObject(c, "Days", Anchor::Top, {0, -170 - 7 * (kTileSize.y + kTileGap) / 2},
                   {kTileSize.x, 7 * (kTileSize.y + kTileGap)});
    auto* grid = days->AddComponent<GridLayoutGroup>();
    grid->cellSize(kTileSize);
    grid->spacing({0, kTileGap});
    grid->constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->constraintCount(1);
    ui->dailyRewardsGroup = days;
    ui->textTimeDue = MakeLabel(c, "Status", "", 22, Anchor::Bottom, {0, 78}, {420, 56},
                                C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    MakeDebugPanel(c, ui);
    MakeResultCard(panel, ui);
    // Needs ui->textCoins, which MakeCoinDisplay set above. The text's parent is handed over, not
    // the text itself.
    ui->coinFlight =
        Scenes::RewardParts::MakeCoinFlight(panel, ui->textCoins->transform().parent());
    ui->notice = ShopParts::MakeNotice(panel);
    panel->SetActive(false);
    return popup;
}

}  // namespace

namespace Scenes {

// Both components share one holder that stays active, while only the panel below it is hidden. The
// rewards and clocks are set before the interface is added.
CalendarParts AuthorCalendar() {
    GameObject* holder = MakeOverlayHolder("Calendar", "DailyRewards");
    auto* calendar = holder->AddComponent<DailyRewards>();
    // The main menu is built anew on every visit, so the calendar is too.
    calendar->isSingleton = false;
    calendar->rewards = CalendarRewards();
    calendar->cloudClockList = WebClocks();
    // An empty list switches the web check off, so a missing or wholly unusable setting leaves the
    // calendar without it.
    calendar->useCloudClock = !calendar->cloudClockList.empty();
    auto* ui = holder->AddComponent<DailyRewardsInterface>();
    // Stores the function without calling it; each call makes one complete tile under the parent
    // it is given.
    ui->dailyRewardPrefab = MakeTile;
    return {ui, MakeCalendarPanel(holder, ui)};
}

}  // namespace Scenes
