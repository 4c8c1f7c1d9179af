// The data string of the notification that opened the game ("GiveCoin_200", "SpinReward_30m",
// or whatever a stored or delivered notification holds) as the game takes it in: the intake's
// callback reaches the coin-gift component (Demo::NotificationRecive), and the tap is routed
// to a screen (SceneForNotification). A coin gift sets the amount only to the whole,
// non-negative number it carries; anything else leaves the amount as it was.
#include <charconv>

#include "fuzz/FuzzSupport.h"
#include "notifications/Demo.h"
#include "notifications/NotificationReciveChecking.h"
#include "notifications/NotificationRoute.h"
#include "platform/engine/GameObject.h"
#include "state/Settings.h"
#include "state/StaticData.h"

namespace {
constexpr int kBefore = 777;

// The amount of a plain coin gift ("GiveCoin_" and digits that fit an int), else nullopt.
std::optional<int> WholeAmount(const std::string& data) {
    const std::string prefix = "GiveCoin_";
    if (data.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::string digits = data.substr(prefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    int value = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || p != digits.data() + digits.size()) return std::nullopt;
    return value;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Platform();
    GameObject::Create("Notifications")->AddComponent<Demo>();  // subscribes when enabled
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes bytes(data, size);
    Settings::isCCPA_GDPR(bytes.Take<uint8_t>() & 1);
    const std::string text = bytes.Rest();

    StaticData::currentReward = kBefore;
    NotificationReciveChecking::NotificationReciveCheckingCallBack.Invoke(text);
    const int amount = StaticData::currentReward;
    if (const std::optional<int> expected = WholeAmount(text))
        FUZZ_CHECK(amount == *expected, "the gift pays " + std::to_string(amount));
    if (amount != kBefore) {
        FUZZ_CHECK(text.rfind("GiveCoin_", 0) == 0, "data of another kind set the gift amount");
        FUZZ_CHECK(amount >= 0, "the gift amount is " + std::to_string(amount));
    }

    const std::string scene = SceneForNotification(text);
    FUZZ_CHECK(scene == "MainMenu" || scene == "DailyReward" || scene == "Spin",
               "a tap leads to the unknown screen " + scene);
    if (!Settings::isCCPA_GDPR()) FUZZ_CHECK(scene == "MainMenu", "a tap skipped the consent");
    return 0;
}
