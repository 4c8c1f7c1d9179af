#pragma once
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "feedback/FireBaseSignInHandler.h"
#include "notifications/NotificationReciveChecking.h"
#include "platform/engine/Input.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/sim/NotificationStore.h"
#include "platform/sim/NotificationToast.h"
#include "scenes/Common.h"
#include "scenes/RewardScenes.h"
#include "scenes/Scenes.h"
#include "state/GameConstants.h"
#include "state/PlayerData.h"
#include "state/StaticData.h"
#include "state/TimeManager.h"
#include "support/SceneQueries.h"

// The reward screens as authored, on a headless engine with the ad network stand-ins, the
// notification stand-in in memory and the sound manager; the main menu is an empty stand-in.
class RewardsFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        PlayerData::ClearEventsForTests();
        NotificationReciveChecking::NotificationReciveCheckingCallBack.Clear();
        StaticData::currentReward = 0;
        std::string error;
        auto store = NotificationStore::Open(":memory:", &error);
        ASSERT_TRUE(store) << error;
        store_ = store.get();
        LocalNotifications::Install(std::move(store));
        Scenes::RegisterRewardScenes();
        SceneManager::Register("MainMenu", [] {});
        Build([] { return Common::AuthorSoundManager(); });
        // The player has been through the menu once, as every real visit has.
        PlayerData::SetInt("CCPA", 1);
    }
    void TearDown() override {
        AdsFixture::TearDown();
        LocalNotifications::Install(nullptr);
        NotificationReciveChecking::NotificationReciveCheckingCallBack.Clear();
        PlayerData::ClearEventsForTests();
        StaticData::currentReward = 0;
    }

    // The authored main menu with stand-ins for the screens it leads to, past the player's
    // first visit to the spins and the daily gift; the spin wheel's clock starts now.
    static void AuthorMenuPastFirstVisit() {
        SceneManager::Register("MainMenu", Scenes::BuildMainMenu);
        for (const char* name : {"LevelSelection", "Shop", "SettingsScene", "PP", "CCPAScene"})
            SceneManager::Register(name, [] {});
        PlayerData::IsSpinsNotFirstTime(1);
        PlayerData::IsDailyNotFirstTime(1);
        PlayerData::SetTime(GameConstants::spinTimeKey, TimeManager::GetCurrentTime());
    }
    void Open(const std::string& scene) {
        SceneManager::LoadNow(scene);
        Frames(2);
    }
    NotificationStore& store() { return *store_; }
    std::vector<int> PendingIds() {
        std::vector<int> out;
        for (const auto& e : store_->List()) out.push_back(e.notification.id);
        return out;
    }
    long long SecondsUntil(int id) {
        auto e = store_->Find(id);
        if (!e) return -1;
        return CivilSeconds(e->notification.fireTime) - CivilSeconds(*clock().NowLocal());
    }
    static std::string TextAt(const std::string& path) {
        GameObject* o = FindPath(path);
        Text* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }
    static bool Shown(const std::string& path) {
        GameObject* o = FindPath(path);
        return o && o->activeInHierarchy();
    }
    static void Click(const std::string& path) {
        GameObject* o = FindPath(path);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        ASSERT_NE(b, nullptr) << path;
        b->Click();
    }
    // A rewarded video that `asker` asked for, loaded, shown and watched to its end: its
    // reward waits for it.
    void WatchAVideo(const Component* asker) {
        AdManager* ads = AdManager::Instance();
        ASSERT_NE(ads, nullptr);
        LoadEverything(ads);
        ads->ShowRewardedVideoAd(asker);
        AdOverlay::Finish();
        Frames(1);
        ASSERT_TRUE(ads->canGiveReward(asker));
    }

private:
    NotificationStore* store_ = nullptr;
};
