/*
 * Schedules a fixed set of coin-gift reminders and reads the data of the notification the game was
 * opened from. The two halves meet in the data string: kLadder attaches it to a reminder, and
 * NotificationRecive turns the part after the underscore into the pending reward. Listening starts
 * in OnEnable, because the intake raises its callback from its own Start and a listener added
 * later would miss it.
 */
#include "notifications/Demo.h"

#include <charconv>
#include <optional>

#include "feedback/Analytics.h"
#include "notifications/NotificationReciveChecking.h"
#include "notifications/NotificationSchedule.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/services/LogText.h"
#include "state/StaticData.h"

namespace {
struct Gift {
    int id;
    const char* text;
    int badge;
    int hours;
    const char* data;
};
// The ids must stay within 0 to 4, the range the intake cancels at its start. The amounts in the
// text and in the data have to agree: the player reads the first, and the second sets the reward.
constexpr Gift kLadder[] = {
    {0, "\U0001F4B0 You have earned 200 Coins \nCollect Now", 1, 20, "GiveCoin_200"},
    {1, "\U0001F4B0 You have earned 400 Coins \nCollect Now", 2, 40, "GiveCoin_400"},
    {2, "\U0001F4B0 You have earned 800 Coins \nCollect Now", 4, 60, "GiveCoin_800"},
    {3, "\U0001F4B0 You have earned 1600 Coins \nCollect Now", 5, 80, "GiveCoin_1600"},
    {4, "\U0001F4B0 You have earned 3200 Coins \nCollect Now", 6, 100, "GiveCoin_3200"},
};

// A whole, non-negative number that fits an int, and nothing else.
std::optional<int> StrictAmount(const std::string& text) {
    // "400" gives 400; "", "-5", "400 " and a number too large for an int give nothing.
    int value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || p != end || value < 0) return std::nullopt;
    return value;
}

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    size_t from = s.find_first_not_of(ws);
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(ws) - from + 1);
}
}  // namespace

void Demo::OnEnable() {
    NotificationReciveChecking::NotificationReciveCheckingCallBack.Add(this,
                                                                       &Demo::NotificationRecive);
}

void Demo::OnDisable() {
    NotificationReciveChecking::NotificationReciveCheckingCallBack.Remove(
        this, &Demo::NotificationRecive);
}

void Demo::Start() {
    StartCoroutine(ScheduleGifts());
}

Routine Demo::ScheduleGifts() {
    // The intake cancels ids 0 to 4 in its Start; the wait lets that pass first, so it does not
    // take away the gifts placed here.
    co_await Wait::Seconds(1.0f);
    NotificationReciveChecking* intake = NotificationReciveChecking::Instance();
    notificationSchedule =
        intake ? intake->gameObject()->GetComponent<NotificationSchedule>() : nullptr;
    if (!notificationSchedule) {
        Debug::LogError("Coin gifts not scheduled: no notification scheduler in this scene");
        co_return;
    }
    for (const Gift& g : kLadder)
        notificationSchedule->ScheduleNotification(Application::productName(), g.text, g.badge,
                                                   g.hours, g.data, g.id, TimeFrame::Hours);
}

void Demo::NotificationRecive(std::string data) {
    size_t cut = data.find('_');
    // Without an underscore there is no amount to read; "GiveCoin_400" cuts at 8 and leaves "400".
    if (cut != std::string::npos && data.substr(0, cut) == "GiveCoin") {
        if (auto amount = StrictAmount(data.substr(cut + 1)))
            StaticData::currentReward = *amount;
        else
            Debug::Logf("Coin gift {} carries no whole amount; the gift stays {}", Quoted(data),
                        StaticData::currentReward);
    }
    LogAnalyticsEvent("Notification_OPen_" + Trim(data), false);
}
