/*
 * Builds the chest game's overlay and links its parts through events. A tap goes from a chest's
 * button to ChestGame; the slot's events drive that chest's look and sounds, a prize reports its
 * win to ChestGame, and the controller's events update the cost line, ribbon, pop-up and notice.
 * The controller sits on the holder, which stays active, while the game itself lies on a panel
 * that ends up hidden. ChestGame also carries pointers from one building step to the next, so the
 * order of the steps matters.
 */
#include "scenes/ChestGamePanel.h"

#include <string>

#include "effects/PopIn.h"
#include "feedback/SoundManager.h"
#include "menus/BackOnEscape.h"
#include "menus/MainMenu.h"
#include "menus/PopupPanel.h"
#include "platform/engine/Rendering.h"
#include "rewards/ChestGame.h"
#include "rewards/ChestGameBuyPopUp.h"
#include "rewards/ChestLook.h"
#include "rewards/ChestPrize.h"
#include "rewards/CoinFlight.h"
#include "rewards/PurchaseNotice.h"
#include "rewards/minigame/MiniGame_Controller.h"
#include "rewards/minigame/MiniGame_Reward.h"
#include "rewards/minigame/TreasureHunt.h"
#include "rewards/minigame/TreasureHunt_Slot.h"
#include "scenes/RewardScenes.h"
#include "scenes/ShopParts.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace {

constexpr glm::vec2 kCardSize{500, 800};
constexpr glm::vec2 kChestCell{144, 160};
constexpr glm::vec2 kChestGap{16, 22};
constexpr int kChests = 6;
// Every chest holds a prize; the rarer prizes sit in the later chests of a game.
constexpr float kPrizeWeights[kChests] = {1.0f, 1.0f, 1.0f, 0.8f, 0.6f, 0.4f};

// One chest: the glow it gets when it opens full, its three looks and its sparks.
TreasureHunt_Slot* MakeChest(GameObject* grid, int n, ChestGame* game) {
    GameObject* chest =
        MakeObject(grid, "Chest" + std::to_string(n), Anchor::TopLeft, {0, 0}, kChestCell);
    // The tap area.
    MakeImage(chest, "Tap", "", Anchor::Center, {0, 0}, kChestCell, Color(1, 1, 1, 0));
    auto* slot = chest->AddComponent<TreasureHunt_Slot>();
    auto* look = chest->AddComponent<ChestLook>();
    Image* glow =
        MakeImage(chest, "Glow", "soft_dot", Anchor::Center, {0, 4}, {170, 170}, C(Palette::kGold));
    glow->raycastTarget(false);
    look->glow = glow;
    Image* shadow = MakeImage(chest, "Shadow", "soft_dot", Anchor::Center, {0, -50}, {120, 34},
                              Color(0.25f, 0.08f, 0.4f, 0.35f));
    shadow->raycastTarget(false);
    GameObject* looks = MakeObject(chest, "Looks", Anchor::Center, {0, 0}, {136, 136});
    look->looks = &looks->transform();
    // Makes one of the three pictures. They share the same parent, place and size, so changing
    // from one state to another does not make the chest jump.
    auto lookOf = [&](const char* name, const char* sprite) {
        Image* img = MakeImage(looks, name, sprite, Anchor::Center, {0, 0}, {136, 136});
        img->raycastTarget(false);
        img->preserveAspect(true);
        return img->gameObject();
    };
    slot->_ClosedState = lookOf("Closed", "chest");
    slot->_OpenState_Empty = lookOf("Empty", "chest_empty");
    slot->_OpenState_Full = lookOf("Full", "chest_open");
    look->burst =
        Scenes::RewardParts::MakeBurst(chest, "Burst", {0, 10})->GetComponent<ParticleSystem>();
    // The delay grows with the chest's number, from 0.15 for the first to 0.9 for the sixth, so
    // the chests do not bob in step.
    look->bobDelay = 0.15f * static_cast<float>(n);
    slot->_TimeCollectReward = 0.6f;
    slot->_TimeNewRound = 0.4f;
    // The slot knows nothing of ChestLook; these bindings are the only link made here between a
    // change of state and its animation. A new slot event needs its own binding to be seen.
    BIND_CLICK(slot->_OnReset, look, ChestLook, Idle);
    BIND_CLICK(slot->_OnOpenFull, look, ChestLook, OpenFull);
    BIND_CLICK(slot->_OnOpenEmpty, look, ChestLook, OpenEmpty);
    slot->_OnOpenFull.Bind("SoundManager.PlayOtherSound", [] { SoundManager::Other(5); });
    slot->_OnOpenEmpty.Bind("SoundManager.PlayClickSound", [] { SoundManager::Click(); });
    Button* tap = chest->AddComponent<Button>();
    // Slot and game are captured as plain pointers, so both must live as long as the button. They
    // do so within the panel: the slot is on the button's own object and the game on an object
    // above it.
    tap->onClick.Bind("ChestGame.OnChestTapped", [game, slot] { game->OnChestTapped(slot); });
    return slot;
}

GameObject* MakeChests(GameObject* card, ChestGame* game) {
    // Three columns give 3 * 144 + 2 * 16 = 464 and two rows give 2 * 160 + 22 = 342. The middle
    // is then at -222 - 171 = -393, so the grid covers -222 to -564 below the card's top. The
    // prize ribbon starts right at -564, so taller chests or a third row would run into it.
    const glm::vec2 size{3 * kChestCell.x + 2 * kChestGap.x, 2 * kChestCell.y + kChestGap.y};
    GameObject* grid = MakeObject(card, "Chests", Anchor::Top, {0, -222 - size.y / 2}, size);
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize(kChestCell);
    layout->spacing(kChestGap);
    layout->constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // The size above assumes three columns and two rows, so this number and kChests must change
    // together with it.
    layout->constraintCount(3);
    for (int n = 1; n <= kChests; ++n) MakeChest(grid, n, game);
    return grid;
}

// One prize: a pile of coins with its amount, which rises out of the chest that held it.
void MakePrize(GameObject* prizes, int n, ChestGame* game) {
    GameObject* o =
        MakeObject(prizes, "Prize" + std::to_string(n), Anchor::Center, {0, 0}, {120, 90});
    auto* prize = o->AddComponent<MiniGame_Reward>();
    // The chests' and prizes' numbers start at 1, while the weights start at 0. n must stay within
    // 1 to kChests, or this reads outside the table.
    prize->Probability = kPrizeWeights[n - 1];
    auto* look = o->AddComponent<ChestPrize>();
    look->rise = 40;
    // All that is seen of the prize hangs under Body, so the look can move the coins, glow and
    // amount as one piece while the prize object itself stays put.
    GameObject* body = MakeObject(o, "Body", Anchor::Center, {0, 0}, {120, 90});
    look->body = &body->transform();
    MakeImage(body, "Glow", "soft_dot", Anchor::Center, {0, 6}, {130, 110},
              C(Palette::WithAlpha(Palette::kGold, 170)))
        ->raycastTarget(false);
    // Each vector packs a coin's x, y and size: two coins of 40 side by side, and one of 46 higher
    // up between them.
    for (glm::vec3 c : {glm::vec3{-20, 14, 40}, glm::vec3{20, 14, 40}, glm::vec3{0, 26, 46}}) {
        Image* coin = MakeImage(body, "Coin", "coin", Anchor::Center, {c.x, c.y}, {c.z, c.z});
        coin->raycastTarget(false);
    }
    look->amountText = MakeLabel(body, "Amount", "", 28, Anchor::Center, {0, -22}, {130, 38},
                                 C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    look->amountText->outlineColor(C(Palette::kGoldDark));
    // The event passes along the prize that was won, so one ChestGame method serves all six
    // prizes.
    prize->_OnRewarded.Bind("ChestGame.OnChestRewarded",
                            [game](MiniGame_Reward* won) { game->OnChestRewarded(won); });
    o->SetActive(false);
}

// The ribbon that tells what the last chest gave.
GameObject* MakeRewardRibbon(GameObject* card, ChestGame* game) {
    Image* ribbon = MakeImage(card, "Reward", "pill", Anchor::Top, {0, -596}, {360, 64},
                              C(Palette::Lighten(Palette::kGold, 0.35f)));
    ribbon->type(Image::Type::Sliced);
    ribbon->raycastTarget(false);
    // PopIn goes on the ribbon's own object, the same one that is switched on and off to show it.
    ribbon->gameObject()->AddComponent<PopIn>();
    MakeImage(ribbon->gameObject(), "Coin", "coin", Anchor::Left, {36, 0}, {44, 44})
        ->raycastTarget(false);
    game->rewardText = MakeLabel(ribbon->gameObject(), "Text", "", 28, Anchor::Center, {20, 2},
                                 {270, 44}, C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    ribbon->gameObject()->SetActive(false);
    return ribbon->gameObject();
}

ChestGameBuyPopUp* MakeBuyPopUp(GameObject* panel, ChestGame* game, MainMenu* menu) {
    // MakeModal returns the dimmed layer and hands the card back through this pointer. The pop-up
    // component goes on the layer, while the text and buttons go on the card.
    GameObject* card = nullptr;
    GameObject* dim = Scenes::RewardParts::MakeModal(panel, "BuyPopUp", {440, 540}, &card);
    card->AddComponent<PopIn>();
    auto* popup = dim->AddComponent<ChestGameBuyPopUp>();
    MakeImage(card, "Icon", "icon_spin", Anchor::Top, {0, -78}, {100, 100})->raycastTarget(false);
    popup->text =
        MakeLabel(card, "Text", "Not enough spins\nfor this chest", 28, Anchor::Top, {0, -186},
                  {390, 90}, C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    Button* watch = MakeButton(card, "WatchVideo", "WATCH VIDEO  +1", Anchor::Bottom, {0, 264},
                               {320, 78}, ButtonStyle::Success, 26);
    // One tap has two handlers: the game is asked for the video and the pop-up is closed, so it is
    // not left standing over the chests.
    BIND_CLICK(watch->onClick, game, ChestGame, WatchVideoButtonClick);
    BIND_CLICK(watch->onClick, popup, ChestGameBuyPopUp, Close);
    // The pop-up gets the whole button object rather than the Button component, so it can deal
    // with the button as one unit.
    popup->WatchVideoButton = watch->gameObject();
    Button* wheel = MakeButton(card, "SpinWheel", "SPIN THE WHEEL", Anchor::Bottom, {0, 176},
                               {320, 72}, ButtonStyle::Primary, 26);
    BIND_CLICK(wheel->onClick, menu, MainMenu, PlaySpinButtonClick);
    Button* close = MakeButton(card, "Close", "CLOSE", Anchor::Bottom, {0, 96}, {200, 64},
                               ButtonStyle::Secondary, 24);
    BIND_CLICK(close->onClick, popup, ChestGameBuyPopUp, Close);
    return popup;
}

// The spin and coin counts, as holders whose first child is the pill.
void MakeCounts(GameObject* card, ChestGame* game) {
    // The holder is stored, not the pill inside it. Code that needs the pill itself takes the
    // first child, as the coin flight does later.
    game->spinsParent = &Scenes::RewardParts::MakeCounterHolder(card, "Spins", "icon_spin",
                                                                Anchor::Top, {-108, -124})
                             ->transform();
    game->coinsParent =
        &Scenes::RewardParts::MakeCounterHolder(card, "Coins", "coin", Anchor::Top, {108, -124})
             ->transform();
}

// The rounds: the first chest costs 10 spins, each later one 5 more, no free rounds.
void WireRounds(MiniGame_Controller* controller, ChestGame* game, TreasureHunt* hunt,
                GameObject* card, ChestGameBuyPopUp* popup) {
    controller->_CostLabelFormat = "Open a chest for {0} spins";
    Text* cost = MakeLabel(card, "Cost", "", 24, Anchor::Top, {0, -184}, {440, 36},
                           C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    // Both the price and the free rounds are written to the same label, so whichever event comes
    // last decides what it says.
    auto show = [cost](const std::string& text) { cost->text(text); };
    controller->_OnUpdateRoundCost.Bind("Text.text", show);
    controller->_OnUpdateFreeRounds.Bind("Text.text", show);
    Button* again = MakeButton(card, "NewChests", "NEW CHESTS", Anchor::Bottom, {0, 124}, {280, 80},
                               ButtonStyle::Success, 30);
    BIND_CLICK(again->onClick, controller, MiniGame_Controller, ResetGame);
    // Hidden until the game over event switches it on; a tap on it resets the game.
    again->gameObject()->SetActive(false);
    GameObject* againObj = again->gameObject();
    // This pointer and the notice below are read from the game now and captured by value. Both
    // must be set before this function is called, and setting them anew afterwards would not reach
    // these handlers.
    GameObject* reward = game->rewardPanel;
    // A new game clears what the last one left behind: the button for new chests and the ribbon
    // with the last prize.
    controller->_OnStartPlaying.Bind("MiniGame.DeactivateGameObject", [hunt, againObj, reward] {
        hunt->DeactivateGameObject(againObj);
        hunt->DeactivateGameObject(reward);
    });
    // The ribbon tells of the previous chest, so it goes as soon as the next round starts.
    controller->_OnRoundStarted.Bind("MiniGame.DeactivateGameObject",
                                     [hunt, reward] { hunt->DeactivateGameObject(reward); });
    BIND_CLICK(controller->_OnRoundStarted, game, ChestGame, OnRoundStarted);
    // The cost line has no next price to show once the game is over, so it is reused for this
    // message. It stays until the controller next reports a cost or free rounds.
    controller->_OnGameOver.Bind("MiniGame.EnableGameObject", [hunt, againObj, cost] {
        hunt->EnableGameObject(againObj);
        cost->text("Every chest is open!");
    });
    GameObject* popupObj = popup->gameObject();
    // Too few spins lead to the pop-up with its ways to get more, together with a sound, rather
    // than to a tap that seems to do nothing.
    controller->_OnShouldBuyCurrency.Bind("MiniGame.EnableGameObject",
                                          [hunt, popupObj] { hunt->EnableGameObject(popupObj); });
    controller->_OnShouldBuyCurrency.Bind("SoundManager.PlayOtherSound",
                                          [] { SoundManager::Other(8); });
    PurchaseNotice* notice = game->notice;
    controller->_OnRoundNotSaved.Bind("PurchaseNotice.Show",
                                      [notice] { notice->Show(PurchaseNotice::kNotSavedText); });
    controller->_OnRoundNotSaved.Bind("SoundManager.PlayOtherSound",
                                      [] { SoundManager::Other(8); });
}

// The panel with its card; returns the card.
GameObject* MakeCard(GameObject* panel, ChestGame* game, MainMenu* menu) {
    MakeImage(panel, "Dim", "", Anchor::Center, {0, 0}, {540, 960}, Color(0.1f, 0.05f, 0.2f, 0.55f))
        ->transform()
        .Stretch();
    Image* card = Ui::MakePanel(panel, "Card", Anchor::Center, {0, -4}, kCardSize);
    card->gameObject()->AddComponent<PopIn>()->from = 0.85f;
    GameObject* c = card->gameObject();
    MakeCardTitle(c, "Treasure Chests", -58, 36);
    Button* close = MakeIconButton(c, "Close", "icon_close", Anchor::TopRight, {-46, -50}, 60,
                                   ButtonStyle::Danger);
    // Closing goes through ChestGame rather than straight to the PopupPanel, so the game takes
    // part in leaving the screen.
    BIND_CLICK(close->onClick, game, ChestGame, OnBackButtonClick);
    // The hub's badges follow what was done here.
    if (menu) BIND_CLICK(close->onClick, menu, MainMenu, CheckLeftSideOptions);
    BackOnEscape::For(close);
    MakeCounts(c, game);
    MakeLabel(c, "Hint", "Spins refill one every 5 minutes", 19, Anchor::Bottom, {0, 68}, {440, 30},
              C(Palette::WithAlpha(Palette::kTextDark, 190)), TextAnchor::MiddleCenter, false);
    return c;
}

}  // namespace

namespace Scenes {

PopupPanel* AuthorChestGame(MainMenu* menu) {
    GameObject* holder = MakeOverlayHolder("ChestGame", "Game");
    // The controller goes on the holder and not on the panel, because the panel is switched off at
    // the end and on closing.
    auto* controller = holder->AddComponent<MiniGame_Controller>();
    controller->_StartGameOnEnable = true;
    // The menu is optional here; when there is one, it gets the controller so that it can ask
    // about the rounds.
    if (menu) menu->chestRounds = controller;

    GameObject* panel = MakeObject(holder, "Panel", Anchor::Center, {0, 0}, {540, 960});
    panel->transform().Stretch();
    // On the panel, so its prize amounts are drawn when the panel is first opened, not on
    // every visit to the menu.
    auto* hunt = panel->AddComponent<TreasureHunt>();
    controller->_Game = hunt;
    // Hunt and controller point at each other, so both links must be set when either is replaced.
    hunt->_Controller = controller;
    auto* game = panel->AddComponent<ChestGame>();
    auto* popup = panel->AddComponent<PopupPanel>();
    game->controller = controller;
    GameObject* card = MakeCard(panel, game, menu);
    // The hunt is given the parent of the chests, not a list, so only chests should be placed
    // directly under that grid. The prizes' parent below follows the same rule.
    hunt->_Slots = &MakeChests(card, game)->transform();
    GameObject* prizes = MakeObject(card, "Prizes", Anchor::Center, {0, 0}, {10, 10});
    // Makes as many prizes as there are chests, so each chest of a full game can hold one.
    for (int n = 1; n <= kChests; ++n) MakePrize(prizes, n, game);
    hunt->_Rewards = &prizes->transform();
    // Has to come before WireRounds, which reads rewardPanel; the same holds for the notice.
    game->rewardPanel = MakeRewardRibbon(card, game);
    // The opened chest shows its own "+N".
    game->coinFlight =
        Scenes::RewardParts::MakeCoinFlight(panel, game->coinsParent->GetChild(0), false);
    game->notice = ShopParts::MakeNotice(panel);
    WireRounds(controller, game, hunt, card, MakeBuyPopUp(panel, game, menu));
    // Switched off last, when everything under it is built and linked.
    panel->SetActive(false);
    return popup;
}

}  // namespace Scenes
