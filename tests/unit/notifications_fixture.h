#pragma once
#include <string>
#include <vector>

#include "notifications/Demo.h"
#include "notifications/NotificationReciveChecking.h"
#include "notifications/NotificationSchedule.h"
#include "platform/sim/NotificationStore.h"
#include "platform/sim/NotificationToast.h"
#include "state/PlayerData.h"
#include "support/EngineFixture.h"

// A headless engine whose local-notification service is the SQLite stand-in, in memory.
class NotificationsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerData::ClearEventsForTests();
        NotificationReciveChecking::NotificationReciveCheckingCallBack.Clear();
        std::string error;
        auto store = NotificationStore::Open(":memory:", &error);
        ASSERT_TRUE(store) << error;
        store_ = store.get();
        NotificationToast::Attach(store_);
        LocalNotifications::Install(std::move(store));
    }
    void TearDown() override {
        NotificationToast::Attach(nullptr);
        LocalNotifications::Install(nullptr);
        NotificationReciveChecking::NotificationReciveCheckingCallBack.Clear();
        PlayerData::ClearEventsForTests();
        EngineFixture::TearDown();
    }
    NotificationStore& store() { return *store_; }

    // The data strings of what is scheduled or shown, by fire time.
    std::vector<std::string> Pending() {
        std::vector<std::string> out;
        for (const auto& e : store_->List()) out.push_back(e.notification.intentData);
        return out;
    }
    // Seconds from the clock's current time to the fire time of notification `id` (-1: none).
    long long SecondsUntil(int id) {
        auto e = store_->Find(id);
        if (!e) return -1;
        return CivilSeconds(e->notification.fireTime) - CivilSeconds(*clock().NowLocal());
    }
    // A notification as another feature would have posted it, due in `seconds`.
    void Post(int id, const std::string& data, long long seconds = 3600) {
        LocalNotification n;
        n.id = id;
        n.title = "PopStack";
        n.text = "text";
        n.intentData = data;
        n.fireTime = FromCivilSeconds(CivilSeconds(*clock().NowLocal()) + seconds);
        store_->SendNotification(n, "channel_id");
    }
    // A notification that has come due and waits in the shade, ready to be tapped.
    void PostFired(int id, const std::string& data) {
        Post(id, data, 0);
        store_->ShowDue(*clock().NowLocal());
    }
    // The intake object as the scenes author it, awake and past its first frame.
    GameObject* MakeIntake(bool withGifts = false) {
        GameObject* o = Build([withGifts] {
            auto* g = GameObject::Create("Notifications");
            g->AddComponent<NotificationSchedule>();
            g->AddComponent<NotificationReciveChecking>();
            if (withGifts) g->AddComponent<Demo>();
            return g;
        });
        Frames(1);
        return o;
    }

private:
    NotificationStore* store_ = nullptr;
};
