#pragma once
#include <string>

#include "feedback/FireBaseSignInHandler.h"
#include "menus/PopupPanel.h"
#include "platform/engine/UI.h"
#include "platform/sim/AnalyticsStandIn.h"
#include "rewards/CloudClock.h"
#include "rewards/DailyRewardUI.h"
#include "rewards/DailyRewards.h"
#include "rewards/DailyRewardsInterface.h"
#include "scenes/CalendarPanel.h"
#include "state/PlayerData.h"
#include "support/EngineFixture.h"
#include "support/Sandbox.h"
#include "support/SceneQueries.h"

// The calendar as the main menu authors it (seven days of 100, 150, 200, 300, 400, 500 and
// 1000 coins), on a fresh install with the wall clock at 2026-12-23 10:00:00 and analytics
// collecting into this test's own directory.
class CalendarFixture : public EngineFixture {
protected:
    static constexpr const char* kPanel = "Calendar/DailyRewards/Panel";

    void SetUp() override {
        EngineFixture::SetUp();
        PlayerData::ClearEventsForTests();
        CloudClockBuilder::ResetForTests();
        DailyRewards::ResetForTests();
        AnalyticsStandIn::ResetForTests();
        Application::persistentDataPath(dir.dir());
        FireBaseSignInHandler::isInitialize = true;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        FireBaseSignInHandler::isInitialize = false;
        AnalyticsStandIn::ResetForTests();
        CloudClockBuilder::ResetForTests();
        PlayerData::ClearEventsForTests();
    }

    // Authors the calendar; `before` may change its fields before it wakes and starts.
    template <class F>
    DailyRewardsInterface* Make(F before) {
        ui = Build([&] {
            auto parts = Scenes::AuthorCalendar();
            before(*parts.calendar->gameObject()->GetComponent<DailyRewards>());
            return parts.calendar;
        });
        calendar = ui->dailyRewards;
        Frames(1);
        // The tiles only take clicks while the panel shows.
        ui->transform().Find("Panel")->gameObject()->GetComponent<PopupPanel>()->Open();
        return ui;
    }
    DailyRewardsInterface* Make() {
        return Make([](DailyRewards&) {});
    }

    // Moves the wall clock and lets the panel's countdown tick.
    void Later(double hours) {
        clock().Advance(hours * 3600.0);
        Seconds(0.6f);
    }
    void ClickDay(int day) {
        GameObject* tile = FindPath(std::string(kPanel) + "/Card/Days/Day" + std::to_string(day));
        ASSERT_NE(tile, nullptr) << day;
        tile->GetComponent<Button>()->Click();
    }
    static std::string TextAt(const std::string& path) {
        GameObject* o = FindPath(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    std::string Status() { return TextAt(std::string(kPanel) + "/Card/Status"); }
    // Which mark a tile shows: "today", "next", "claimed" or "".
    static std::string Mark(DailyRewardUI* tile) {
        if (tile->foucsToday->activeSelf()) return "today";
        if (tile->foucs->activeSelf()) return "next";
        if (tile->claimed->activeSelf()) return "claimed";
        return "";
    }
    std::string Marks() {
        std::string out;
        for (DailyRewardUI* t : ui->dailyRewardsUI) out += (out.empty() ? "" : " ") + Mark(t);
        return out;
    }
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsStandIn::RecentEvents()) out.push_back(e.name);
        return out;
    }

    TestTempDir dir;
    DailyRewardsInterface* ui = nullptr;
    DailyRewards* calendar = nullptr;
};
