/*
 * Assembles the runner's whole HUD on one overlay canvas and wires it to the game. Navigation and
 * pause clicks go to the CanvasController on the canvas, reward clicks to the GameCompleteUIPanel
 * on the end panel, and the first touch to the player. The builders also store the widgets in
 * those components' fields, so the components can update them during play. Build order matters,
 * because later siblings are drawn over earlier ones.
 */
#include "scenes/RunnerHud.h"

#include "menus/BackOnEscape.h"
#include "platform/engine/Event.h"
#include "platform/engine/Rendering.h"
#include "runner/CanvasController.h"
#include "runner/GameCompleteUIPanel.h"
#include "runner/GameStartRVPanel.h"
#include "runner/PlayerController.h"
#include "runner/Replay.h"
#include "runner/StartHints.h"
#include "scenes/ToyProps.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace RunnerHud {

namespace {

// The dim backdrop behind the pause and end panels. Each panel's card is a child of its shade, so
// switching the shade on or off takes the whole panel with it.
Image* Shade(GameObject* canvas, const std::string& name) {
    auto* shade = MakeImage(canvas, name, "", Anchor::Center, {0, 0}, {540, 960},
                            Color(0.10f, 0.05f, 0.20f, 0.55f));
    shade->transform().Stretch();
    return shade;
}

void TopBar(GameObject* canvas, CanvasController* hud, GameObject* pausePanel) {
    Button* pause = MakeIconButton(canvas, "Pause", "icon_pause", Anchor::TopLeft, {58, -64}, 80);
    BIND_CLICK(pause->onClick, hud, CanvasController, PauseButtonClick);
    // A second handler on the same click: the controller reacts to the pause, and this one shows
    // the panel. The pointer is captured by value, so the panel must be built before the bar.
    pause->onClick.Bind("PausePanel.SetActive", [pausePanel] { pausePanel->SetActive(true); });
    BackOnEscape::For(pause);

    auto* pill = MakeImage(canvas, "Level", "pill", Anchor::Top, {-28, -56}, {164, 64});
    pill->type(Image::Type::Sliced);
    pill->raycastTarget(false);
    MakeLabel(pill->gameObject(), "Caption", "LEVEL", 22, Anchor::Left, {52, 2}, {90, 40},
              C(Palette::WithAlpha(Palette::kTextDark, 190)), TextAnchor::MiddleCenter, true);
    // The "1" is a starting text; the controller keeps the label so that the number can be
    // replaced.
    hud->LevelText =
        MakeLabel(pill->gameObject(), "Number", "1", 34, Anchor::Right, {-38, 2}, {70, 50},
                  C(Palette::kPrimaryButton), TextAnchor::MiddleCenter, true);
    hud->coinTxt = MakeCoinDisplay(canvas, "Coins", Anchor::TopRight, {-110, -56});
}

GameObject* PausePanel(GameObject* canvas, CanvasController* hud) {
    GameObject* panel = Shade(canvas, "PausePanel")->gameObject();
    auto* card = MakePanel(panel, "Card", Anchor::Center, {0, 0}, {420, 470})->gameObject();
    MakeLabel(card, "Heading", "Paused", 48, Anchor::Top, {0, -64}, {360, 70},
              C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    Button* resume = MakeButton(card, "Resume", "Resume", Anchor::Top, {0, -160}, {300, 86},
                                ButtonStyle::Success, 34);
    BIND_CLICK(resume->onClick, hud, CanvasController, ResumeButtonClick);
    // Mirrors the pause button: the controller is told to resume, and the panel hides itself
    // through its own pointer.
    resume->onClick.Bind("PausePanel.SetActive", [panel] { panel->SetActive(false); });
    Button* restart = MakeButton(card, "Restart", "Restart", Anchor::Top, {0, -260}, {300, 80},
                                 ButtonStyle::Primary, 30);
    // Restart goes through a Replay component on the button itself, unlike the card's other
    // buttons, which call the controller.
    auto* replay = restart->gameObject()->AddComponent<Replay>();
    BIND_CLICK(restart->onClick, replay, Replay, Replay_Click);
    Button* levels = MakeIconButton(card, "Levels", "icon_back", Anchor::Bottom, {-60, 70}, 84);
    BIND_CLICK(levels->onClick, hud, CanvasController, BackButtonClick);
    Button* home = MakeIconButton(card, "Home", "icon_home", Anchor::Bottom, {60, 70}, 84);
    BIND_CLICK(home->onClick, hud, CanvasController, HomeButtonClick);
    // Everything inside is built first, then hidden at the root, so a single SetActive(true)
    // brings up the complete card.
    panel->SetActive(false);
    return panel;
}

// Until the first press: how to play, and the start video offer.
void StartHintsPart(GameObject* canvas, PanCake::PlayerController* player) {
    // Clear in colour but still an image that takes pointer events, so it can catch the first
    // touch across most of the screen. The two hint labels are its children and vanish with it.
    auto* tap =
        MakeImage(canvas, "TapToStart", "", Anchor::Center, {0, 0}, {540, 960}, Colors::clear);
    tap->transform().Stretch(0, 0, 0, 130);
    GameObject* tapObj = tap->gameObject();
    auto* hint =
        MakeLabel(tapObj, "Hint", "Hold to run, slide to steer", 32, Anchor::Bottom, {0, 250},
                  {480, 50}, C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    hint->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 200)));
    auto* sub = MakeLabel(tapObj, "Tip", "Stack the golden pancakes, dodge the burnt ones!", 22,
                          Anchor::Bottom, {0, 208}, {500, 40}, C(Palette::kTextLight),
                          TextAnchor::MiddleCenter, true);
    sub->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 200)));

    GameObject* offer = MakeObject(canvas, "StartOffer", Anchor::Bottom, {0, 120}, {300, 90});
    auto* startPanel = offer->AddComponent<GameStartRVPanel>();
    Button* watch = MakeButton(offer, "Watch", "Watch a video", Anchor::Center, {20, 0}, {300, 84},
                               ButtonStyle::Secondary, 28);
    MakeImage(watch->gameObject(), "Icon", "icon_play", Anchor::Left, {36, 4}, {44, 44})
        ->raycastTarget(false);
    // Child 0 is the caption MakeButton put there before the icon was added. Moving it 22 to the
    // right keeps the words clear of the icon.
    watch->transform().GetChild(0)->anchoredPosition({22, 4});
    startPanel->RvButton = watch->gameObject();
    BIND_CLICK(watch->onClick, startPanel, GameStartRVPanel, OnRvButtonClick);

    // The first touch sets off: the hints and the offer make way for the track. A hold
    // elsewhere (the top bar) starts the run too, and takes them away as it steers.
    auto* setOff = canvas->AddComponent<PanCake::StartHints>();
    // The component sits on the canvas rather than on the hint object, so it stays active once the
    // hints are switched off.
    setOff->hints = tapObj;
    setOff->offer = offer;
    setOff->startPanel = startPanel;
    auto& down = tapObj->AddComponent<EventTrigger>()->Add(EventTrigger::Type::PointerDown);
    // The run is started before the hints are cleared, both from the same press. The handler keeps
    // a plain pointer, so the player has to live as long as this HUD can be touched.
    down.callback.Bind("PlayerController.StartTheGame",
                       [player](PointerEvent&) { player->StartTheGame(); });
    down.callback.Bind("StartHints.SetOff", [setOff](PointerEvent&) { setOff->SetOff(); });
}

// The reward part: the amount, and either the doubling video (with a plain collect for
// whoever does not want it) or the plain collect. Distances are from the card's top, so
// that the rows stack without touching: amount, video or collect, "No thanks", then the
// card's own buttons below.
void RewardPart(GameObject* card, GameCompleteUIPanel* panel) {
    // Holds the amount and both sets of buttons, so hiding this one object clears the whole reward
    // area, which the losing note overlaps.
    GameObject* x2 = MakeObject(card, "X2Panel", Anchor::Top, {0, -340}, {400, 300});
    panel->X2Panel = &x2->transform();
    MakeImage(x2, "Coin", "coin", Anchor::Top, {-140, -60}, {60, 60})->raycastTarget(false);
    panel->rewardTxt = MakeLabel(x2, "RewardTxt", "Reward :00", 36, Anchor::Top, {30, -60},
                                 {260, 56}, C(Palette::kGoldDark), TextAnchor::MiddleLeft, true);

    // The group's top lies 100 below that of the reward part, so "Claim x2" at -50 lands at -150,
    // exactly where "Collect" is. The two are alternatives: one must be hidden while the other
    // shows.
    GameObject* rv = MakeObject(x2, "RvButtons", Anchor::Top, {0, -200}, {400, 200});
    panel->RvButtons = rv;
    Button* twice = MakeButton(rv, "Claim2X", "Claim x2", Anchor::Top, {20, -50}, {300, 86},
                               ButtonStyle::Success, 34);
    MakeImage(twice->gameObject(), "Icon", "icon_play", Anchor::Left, {40, 4}, {46, 46})
        ->raycastTarget(false);
    // The same shift as on the start offer's button, 24 here because the icon is slightly larger
    // and further in.
    twice->transform().GetChild(0)->anchoredPosition({24, 4});
    BIND_CLICK(twice->onClick, panel, GameCompleteUIPanel, ButtonClick2X);
    // Whoever does not want the video still gets the plain reward.
    Button* plain = MakeButton(rv, "NoThanks", "No thanks", Anchor::Top, {0, -138}, {220, 58},
                               ButtonStyle::Secondary, 26);
    BIND_CLICK(plain->onClick, panel, GameCompleteUIPanel, OnCollectButtonClick);

    Button* collect = MakeButton(x2, "Collect", "Collect", Anchor::Top, {0, -150}, {280, 86},
                                 ButtonStyle::Success, 34);
    // The panel keeps the button's object, not the Button, which is what it takes to show or hide
    // it against the video group.
    panel->collectButton = collect->gameObject();
    // "No thanks" and "Collect" share this handler, so the plain reward has one path whichever
    // button is showing.
    BIND_CLICK(collect->onClick, panel, GameCompleteUIPanel, OnCollectButtonClick);
}

// What a lost level says in place of the reward: why, and what to do next time.
void LosePart(GameObject* card, GameCompleteUIPanel* panel) {
    GameObject* lose = MakeObject(card, "LoseNote", Anchor::Top, {0, -330}, {420, 140});
    panel->LoseNote = lose;
    MakeLabel(lose, "Why", "No pancakes on the plate", 25, Anchor::Top, {0, -40}, {420, 40},
              C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    MakeLabel(lose, "Tip", "Keep a golden one to the finish!", 22, Anchor::Top, {0, -88}, {420, 36},
              C(Palette::WithAlpha(Palette::kTextDark, 170)), TextAnchor::MiddleCenter, false);
    // Hidden by default, like the empty plate, while the reward part and the badge stay active:
    // the card is built in its winning state, and a loss has to swap them.
    lose->SetActive(false);
}

GameCompleteUIPanel* CompletePanel(GameObject* canvas, CanvasController* hud) {
    GameObject* shade = Shade(canvas, "CompletePanel")->gameObject();
    auto* panel = shade->AddComponent<GameCompleteUIPanel>();
    // The controller gets the shade, the root to switch on at the level's end, while the panel
    // component gets the card separately as `localPanel`.
    hud->CompletePanel = shade;
    auto* card = MakePanel(shade, "Card", Anchor::Center, {0, -10}, {460, 680})->gameObject();
    panel->localPanel = &card->transform();
    Image* won = MakeImage(card, "Badge", "logo_stack", Anchor::Top, {0, -14}, {130, 130});
    won->raycastTarget(false);
    panel->wonPicture = won->gameObject();
    // Lies on the same spot and at the same size as the badge, so swapping the pictures moves
    // nothing else on the card.
    Image* lost = MakeImage(card, "EmptyPlate", "plate_empty", Anchor::Top, {0, -14}, {130, 130});
    lost->raycastTarget(false);
    lost->gameObject()->SetActive(false);
    panel->lostPicture = lost->gameObject();
    panel->TitleTxt = MakeLabel(card, "Title", "Comlete", 50, Anchor::Top, {0, -180}, {420, 70},
                                C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    RewardPart(card, panel);
    LosePart(card, panel);

    // A way off, smaller than the card's one primary action (the doubling video when one is
    // ready, else Collect); it pays the reward too.
    Button* next = MakeButton(card, "Next", "Continue", Anchor::Bottom, {0, 156}, {240, 64},
                              ButtonStyle::Primary, 28);
    // This button and the three below leave the card through the controller; the buttons that
    // claim or collect go to the panel instead.
    BIND_CLICK(next->onClick, hud, CanvasController, NextButton);
    Button* replay = MakeIconButton(card, "Replay", "icon_play", Anchor::Bottom, {0, 64}, 80,
                                    ButtonStyle::Secondary);
    BIND_CLICK(replay->onClick, hud, CanvasController, ReplayButton);
    Button* back = MakeIconButton(card, "Levels", "icon_back", Anchor::Bottom, {-110, 64}, 80);
    BIND_CLICK(back->onClick, hud, CanvasController, BackButtonClick);
    Button* home = MakeIconButton(card, "Home", "icon_home", Anchor::Bottom, {110, 64}, 80);
    BIND_CLICK(home->onClick, hud, CanvasController, HomeButtonClick);

    // A child of the shade and not of the card, added after it, so the burst is drawn over the
    // card and does not follow the card's own transform.
    auto* burst = MakeObject(shade, "Explosion", Anchor::Center, {0, 40}, {10, 10});
    panel->explosion = burst->AddComponent<ParticleSystem>();
    panel->explosion->startColor(C(Palette::kGold));
    panel->explosion->burstCount(70);
    panel->explosion->duration(1.4f);
    shade->SetActive(false);
    return panel;
}

}  // namespace

Hud MakeHud(PanCake::PlayerController* player) {
    GameObject* canvas = ToyProps::MakeOverlayCanvas();
    auto* hud = canvas->AddComponent<CanvasController>();
    // Built first so that it lies lowest: the pause button and the panels come later and take
    // their touches ahead of the full-screen hint area.
    StartHintsPart(canvas, player);
    GameObject* pausePanel = PausePanel(canvas, hud);
    TopBar(canvas, hud, pausePanel);
    // The pause panel above the top bar, so it covers it.
    pausePanel->transform().SetAsLastSibling();
    Hud out;
    out.canvas = hud;
    // Made after the pause panel was moved to the end, so the end panel becomes the topmost child
    // of the canvas.
    out.complete = CompletePanel(canvas, hud);
    return out;
}

}  // namespace RunnerHud
