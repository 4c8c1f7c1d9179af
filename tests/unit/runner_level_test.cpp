/*
 * Drives a runner level from its opening to the level-end card and checks the difficulty and sky,
 * the pancake stack, the reward, the offers and the pause menu. Tests hand colliders straight to
 * the plate instead of running the track, so a finish can follow a stack of a chosen size. The
 * finish switches input off and sets the reward at once, the card opens three seconds later, and
 * coins come when a control is pressed or shortly after a watched video. Such waits are checked by
 * stepping time to just before and just after them.
 */
#include "runner/CanvasController.h"
#include "runner/CollectableItem.h"
#include "runner/FinalPatch.h"
#include "runner/GameCompleteUIPanel.h"
#include "runner/GameStartRVPanel.h"
#include "runner/Item.h"
#include "runner/LevelManager.h"
#include "runner/Plate.h"
#include "runner/TriggerCaller.h"
#include "unit/runner_fixture.h"

using PanCake::GameManager;
using PanCake::LevelManager;

class RunnerLevelTest : public RunnerLevelFixture {};

// The rows fit 8 minus a tenth of the level, rounded up, and not below 2: level 11 gives 8 - 2 =
// 6, and level 51 gives 8 - 6 = 2, where level 200 stays too.
TEST_F(RunnerLevelTest, LaterLevelsHaveFewerRichSpotsAndEachLevelPicksASky) {
    const struct {
        int level, threshold;
    } cases[] = {{0, 8}, {1, 7}, {10, 7}, {11, 6}, {20, 6}, {21, 5}, {51, 2}, {200, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        Engine::Reset();
        RenderSettings::skybox(nullptr);
        PlayerData::SetInt("SelectedLevel", k.level);
        SceneManager::LoadNow("Game");
        EXPECT_EQ(GameManager::probablity, k.threshold);
        EXPECT_NE(RenderSettings::skybox(), nullptr);
    }
}

// A pancake's height comes from its place in the stack: 0.03 for the first and 0.058 more for each
// one after it, so the fifth lies at 0.058 * 4 + 0.03 = 0.262.
TEST_F(RunnerLevelTest, RichSpotsStackTheirLookAndAPoorSpotThrowsTheStackAway) {
    OpenLevel(0);
    LevelManager* levels = Levels();
    PanCake::Plate* plate = ThePlate();
    Collider* rich = Spot("MakeRich", 2);
    // Drops the sounds of opening the level, so the count below is the 1 + 4 rich spots of this
    // test.
    Audio::ClearPlayed();
    plate->OnTriggerEnter(*rich);
    EXPECT_FALSE(rich->transform().parent()->gameObject()->activeSelf());
    ASSERT_EQ(levels->items.size(), 1u);
    EXPECT_EQ(levels->items[0]->name(), "Pancake2");
    EXPECT_FLOAT_EQ(levels->items[0]->transform().localPosition().y, 0.03f);
    for (int i = 0; i < 4; ++i) plate->OnTriggerEnter(*Spot("MakeRich", 0));
    ASSERT_EQ(levels->items.size(), 5u);
    EXPECT_FLOAT_EQ(levels->items[4]->transform().localPosition().y, 0.058f * 4 + 0.03f);
    EXPECT_EQ(Played("chime_success"), 5);

    Collider* poor = Spot("MakePoor", 0);
    plate->OnTriggerEnter(*poor);
    EXPECT_TRUE(levels->items.empty());
    EXPECT_FALSE(poor->transform().parent()->gameObject()->activeSelf());
    EXPECT_EQ(Played("buzz_refusal"), 1);
    // The list is empty at once, but the objects under the plate get a frame to go before they are
    // counted.
    Frames(1);
    EXPECT_EQ(levels->plate->childCount(), 0);
    // Starts again at the height of a first pancake, so the height follows the current stack and
    // not the number collected so far.
    plate->OnTriggerEnter(*Spot("MakeRich", 1));
    EXPECT_FLOAT_EQ(levels->items[0]->transform().localPosition().y, 0.03f);
}

TEST_F(RunnerLevelTest, AnotherColliderOfThePlayerCountsAsThePlate) {
    OpenLevel(0);
    auto* caller =
        Build([] { return GameObject::Create("Hand")->AddComponent<PanCake::TriggerCaller>(); });
    // The caller hands its triggers on to this plate, so it has to be set before the first one
    // arrives.
    caller->plate = ThePlate();
    caller->OnTriggerEnter(*Spot("MakeRich", 1));
    EXPECT_EQ(Levels()->items.size(), 1u);
}

TEST_F(RunnerLevelTest, AWinOpensThePanelThreeSecondsLaterAndUnlocksTheNextLevel) {
    OpenLevel(4);
    PlayerData::SetInt("Level", 4);
    for (int i = 0; i < 3; ++i) ThePlate()->OnTriggerEnter(*Spot("MakeRich", 0));
    ThePlate()->OnTriggerEnter(*Finish());
    EXPECT_FALSE(GameManager::isControllerOn);
    EXPECT_EQ(Panel()->reward, 60);
    EXPECT_EQ(Text("Canvas/CompletePanel/Card/X2Panel/RewardTxt"), "Reward :60");
    auto* girl = FindObjectOfType<Animator>();
    ASSERT_NE(girl, nullptr);
    // rfind with position 0 matches at the start alone, so this accepts whichever trigger
    // beginning with Win_ was set.
    EXPECT_EQ(girl->lastTrigger().rfind("Win_", 0), 0u);
    // At 2.9 seconds the card is still closed and at 3.1 it is open, which holds the wait to about
    // three seconds.
    Seconds(2.9f);
    EXPECT_FALSE(Find("Canvas/CompletePanel")->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(Find("Canvas/CompletePanel")->activeSelf());
    EXPECT_EQ(Text("Canvas/CompletePanel/Card/Title"), "Comlete");
    EXPECT_TRUE(Find("Canvas/CompletePanel/Card/X2Panel")->activeSelf());
    EXPECT_EQ(PlayerData::GetInt("Level", 0), 5);
    EXPECT_EQ(EventNames().back(), "GamePlay_Complete");
    Press("Canvas/CompletePanel/Card/Next");
    Frames(1);
    EXPECT_EQ(PlayerData::GetInt("SelectedLevel", 0), 5);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
}

TEST_F(RunnerLevelTest, ReplayingAnOldLevelUnlocksNothing) {
    OpenLevel(2);
    // Written after the level opened, so the finish has to go by the store as it then stands.
    // Winning level 2 would unlock 3, which must not replace the higher 5.
    PlayerData::SetInt("Level", 5);
    ThePlate()->OnTriggerEnter(*Spot("MakeRich", 0));
    ThePlate()->OnTriggerEnter(*Finish());
    Seconds(3.1f);
    EXPECT_EQ(PlayerData::GetInt("Level", 0), 5);
}

TEST_F(RunnerLevelTest, AnEmptyPlateLosesAndNextPlaysTheSameLevelAgain) {
    OpenLevel(3);
    ThePlate()->OnTriggerEnter(*Finish());
    EXPECT_EQ(FindObjectOfType<Animator>()->lastTrigger().rfind("Lose_", 0), 0u);
    Seconds(3.1f);
    EXPECT_EQ(Text("Canvas/CompletePanel/Card/Title"), "TryAgian");
    EXPECT_FALSE(Find("Canvas/CompletePanel/Card/X2Panel")->activeSelf());
    EXPECT_EQ(PlayerData::GetInt("Level", 0), 0);
    // After a loss Next leaves SelectedLevel at 3, where a win would have moved it to 4.
    Press("Canvas/CompletePanel/Card/Next");
    Frames(1);
    EXPECT_EQ(PlayerData::GetInt("SelectedLevel", 0), 3);
}

TEST_F(RunnerLevelTest, TheRewardIsPaidOncePerLevelEnd) {
    OpenLevel(0);
    GameCompleteUIPanel* panel = Panel();
    panel->SetReward(240);
    panel->OnCollectButtonClick();
    EXPECT_EQ(PlayerData::Coins(), 240);
    EXPECT_FALSE(panel->X2Panel->gameObject()->activeSelf());
    // The amount is still set after the payment, so something other than an empty reward has to
    // stop the second collect.
    EXPECT_GE(panel->reward, 50);
    panel->OnCollectButtonClick();
    EXPECT_EQ(PlayerData::Coins(), 240);
    // The next level end arms a new reward.
    panel->SetReward(1200);
    EXPECT_EQ(panel->rewardTxt->text(), "Reward :1,200");
    panel->SetReward(0);
    EXPECT_EQ(panel->rewardTxt->text(), "Reward :00");
}

TEST_F(RunnerLevelTest, AWatchedVideoDoublesTheReward) {
    OpenLevel(0);
    // Closes the start offer before a video is loaded, so that the video is there for the card.
    Tap("Canvas/TapToStart");
    EXPECT_FALSE(Find("Canvas/StartOffer")->activeSelf());
    LoadEverything(AdManager::Instance());
    for (int i = 0; i < 12; ++i) ThePlate()->OnTriggerEnter(*Spot("MakeRich", 0));
    ThePlate()->OnTriggerEnter(*Finish());
    Seconds(3.1f);
    EXPECT_TRUE(Find("Canvas/CompletePanel/Card/X2Panel/RvButtons")->activeSelf());
    EXPECT_FALSE(Find("Canvas/CompletePanel/Card/X2Panel/Collect")->activeSelf());
    Press("Canvas/CompletePanel/Card/X2Panel/RvButtons/Claim2X");
    ASSERT_NE(AdOverlay::fullScreen().kind, AdOverlay::Kind::None);
    Seconds(5.1f);  // watched to the end
    AdOverlay::Close();
    // The doubled reward arrives between 0.3 and 0.7 seconds after the ad closes: 12 pancakes at
    // 20 make 240, paid as 480.
    Seconds(0.3f);
    EXPECT_EQ(PlayerData::Coins(), 0);
    Seconds(0.4f);
    EXPECT_EQ(PlayerData::Coins(), 480);
    EXPECT_EQ(Text("Canvas/Coins/Count"), "480");
    EXPECT_TRUE(Panel()->explosion->isPlaying());
    EXPECT_FALSE(Find("Canvas/CompletePanel/Card/X2Panel")->activeSelf());
}

TEST_F(RunnerLevelTest, WithoutAVideoOnlyThePlainCollectShows) {
    // Both sources are emptied before the level opens, so that no video is ready when the card
    // chooses its buttons.
    AdOverlay::SetFill("mediation", false);
    AdOverlay::SetFill("second", false);
    OpenLevel(0);
    ThePlate()->OnTriggerEnter(*Spot("MakeRich", 0));
    ThePlate()->OnTriggerEnter(*Finish());
    Seconds(3.1f);
    EXPECT_TRUE(Find("Canvas/CompletePanel/Card/X2Panel/Collect")->activeSelf());
    EXPECT_FALSE(Find("Canvas/CompletePanel/Card/X2Panel/RvButtons")->activeSelf());
    Press("Canvas/CompletePanel/Card/X2Panel/Collect");
    EXPECT_EQ(PlayerData::Coins(), 20);
}

TEST_F(RunnerLevelTest, ADisabledEndPatchDoesNotReact) {
    OpenLevel(0);
    auto* finale = FindObjectOfType<PanCake::FinalPatch>();
    ASSERT_NE(finale, nullptr);
    finale->enabled(false);
    GameManager::CallOnGameWin();
    EXPECT_EQ(finale->girl->triggerCount(), 0);
    for (ParticleSystem* p : finale->winParticles) EXPECT_EQ(p->playCount(), 0);
    // Enabled again, the patch reacts to the next win once: the missed win is not made up, and it
    // does not answer twice.
    finale->enabled(true);
    GameManager::CallOnGameWin();
    EXPECT_EQ(finale->girl->triggerCount(), 1);
    for (ParticleSystem* p : finale->winParticles) EXPECT_EQ(p->playCount(), 1);
}

TEST_F(RunnerLevelTest, TheHudShowsTheLevelAndPausesTheInput) {
    OpenLevel(6);
    // Stored levels count from 0, the display from 1.
    EXPECT_EQ(Text("Canvas/Level/Number"), "7");
    Tap("Canvas/Pause");
    EXPECT_FALSE(GameManager::isControllerOn);
    EXPECT_TRUE(Find("Canvas/PausePanel")->activeSelf());
    Tap("Canvas/PausePanel/Card/Resume");
    EXPECT_TRUE(GameManager::isControllerOn);
    EXPECT_FALSE(Find("Canvas/PausePanel")->activeSelf());
    const struct {
        const char* button;
        const char* scene;
    } exits[] = {{"Canvas/PausePanel/Card/Levels", "LevelSelection"},
                 {"Canvas/PausePanel/Card/Home", "MainMenu"},
                 {"Canvas/PausePanel/Card/Restart", "Game"}};
    for (const auto& e : exits) {
        SCOPED_TRACE(e.button);
        Engine::Reset();
        OpenLevel(6);
        Tap("Canvas/Pause");
        // Taken after the pause, so the difference is what the exit button itself showed.
        const int before = Interstitials();
        Tap(e.button);
        EXPECT_EQ(Interstitials(), before + 1);
        Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene().name, e.scene);
    }
}

TEST_F(RunnerLevelTest, TheStartHintsAndOfferGoHoweverTheRunStarts) {
    // A hold on the hints, a hold on the top bar (where no hint lies), a hold on the video
    // offer: the first two set off at once, the last asks for the video and keeps the
    // offer up until the level ends.
    const struct {
        const char* where;
        bool offerStays;
    } cases[] = {{"hints", false}, {"top bar", false}, {"offer", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.where);
        Engine::Reset();
        // A video ready when the level opens, so that the offer shows.
        OpenLevel(0);
        LoadEverything(AdManager::Instance());
        Frames(70);
        OpenLevel(0);
        GameObject* watch = Find("Canvas/StartOffer/Watch");
        ASSERT_TRUE(watch->activeInHierarchy());
        // Copied into a string so that == compares the text and not the addresses of the literals.
        const std::string where = k.where;
        const glm::vec2 at = where == "hints"     ? glm::vec2(270, 480)
                             : where == "top bar" ? glm::vec2(400, 900)
                                                  : ScreenPoint(watch);
        Input::SetPointer(at, true);
        Frames(4);
        EXPECT_TRUE(FindObjectOfType<PanCake::PlayerController>()->gameIsStarted());
        EXPECT_EQ(Find("Canvas/TapToStart")->activeSelf(), k.offerStays);
        EXPECT_EQ(Find("Canvas/StartOffer")->activeSelf(), k.offerStays);
        LetGo();
        Frames(2);
        // Whatever is still up leaves at the finish, before the level-end panel opens.
        ThePlate()->OnTriggerEnter(*Finish());
        EXPECT_FALSE(Find("Canvas/StartOffer")->activeSelf());
        EXPECT_FALSE(Find("Canvas/TapToStart")->activeSelf());
    }
}

TEST_F(RunnerLevelTest, AVideoWatchedAfterTheCollectPaysNothingMore) {
    OpenLevel(0);
    GameCompleteUIPanel* panel = Panel();
    panel->SetReward(100);
    panel->OnCollectButtonClick();
    // Starts the payout coroutine by hand, with no ad shown, once the reward has been collected.
    panel->StartCoroutine(panel->GiveReward());
    Seconds(0.6f);
    EXPECT_EQ(PlayerData::Coins(), 100);
    EXPECT_FALSE(panel->explosion->isPlaying());
}

// A quick tap after the start offer's video hid the offer before it took its reward, and the
// level card then paid the double at once (or the video coin screen paid 50 later).
TEST_F(RunnerLevelTest, TheStartOffersVideoRewardIsNeverPaidByTheLevelCard) {
    OpenLevel(0);
    LoadEverything(AdManager::Instance());
    // The first opening gives the video time to load; the second finds it ready and shows the
    // offer.
    Frames(70);
    OpenLevel(0);
    ASSERT_TRUE(Find("Canvas/StartOffer/Watch")->activeInHierarchy());
    FindObjectOfType<GameStartRVPanel>()->OnRvButtonClick();
    AdOverlay::Finish();
    Tap("Canvas/TapToStart");
    // If the offer were still up, the rest would not test a reward left over from a hidden one.
    ASSERT_FALSE(Find("Canvas/StartOffer")->activeSelf());
    ThePlate()->OnTriggerEnter(*Spot("MakeRich", 0));
    ThePlate()->OnTriggerEnter(*Finish());
    Seconds(3.1f);
    ASSERT_TRUE(Find("Canvas/CompletePanel")->activeInHierarchy());
    // Longer than the 0.7 seconds within which the card pays a doubled reward after its own video,
    // so a late payment would show.
    Seconds(1.0f);
    EXPECT_EQ(PlayerData::Coins(), 0) << "no double for a video the card did not ask for";
    EXPECT_TRUE(Find("Canvas/CompletePanel/Card/X2Panel")->activeSelf());
}
