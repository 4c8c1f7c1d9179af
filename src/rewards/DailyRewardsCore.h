#pragma once
#include <string>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "rewards/CalendarTime.h"
#include "rewards/CloudClock.h"

// What every reward calendar shares: the device clock, the start-up check against the web
// clock, and the one-calendar-per-instance rule. T is the calendar deriving from it.
template <class T>
class DailyRewardsCore : public Component {
public:
    // Tells calendars apart: their keys get "_" + instanceId when it is not 0.
    int instanceId = 0;
    // Keep the object across scene loads; a second calendar with the same id destroys itself.
    bool isSingleton = true;
    std::vector<CloudClock> cloudClockList;
    bool useCloudClock = true;
    std::string errorMessage;
    bool isErrorConnect = false;
    int maxRetries = 3;
    // Raised when start-up is over: (error, errorMessage).
    CallbackList<bool, std::string> onInitialize;
    bool isInitialized = false;

    // The device's local date-time; the web clock is never used for it. The smallest
    // date-time when the clock cannot be read.
    CalendarTime::DateTime now() const {
        return CalendarTime::Now().value_or(CalendarTime::kMinValue);
    }

    void Awake() override {
        if (!isSingleton) return;
        DontDestroyOnLoad(gameObject());
        int same = 0;
        for (T* other : FindObjectsOfType<T>())
            if (other->instanceId == instanceId) ++same;
        if (same >= 2) Destroy(gameObject());
    }

    // The panel's tick: the web clock's date follows the device clock once it was read.
    void Tick() {
        if (isInitialized && useCloudClock) CloudClockBuilder::cloudClockDate = now();
    }

protected:
    // The key text for this calendar.
    std::string Key(const std::string& key) const {
        return instanceId == 0 ? key : key + "_" + std::to_string(instanceId);
    }

    // The start-up check: at once without the web clock; otherwise the process's web clock,
    // started here when nobody has started it (or its starter went away before it ended).
    Routine InitializeDate() {
        if (!useCloudClock) {
            isInitialized = true;
            co_return;
        }
        using B = CloudClockBuilder;
        if (B::currentState == B::NotInitialized ||
            (B::currentState == B::Initializing && !StarterRuns())) {
            Starter() = this;
            StartCoroutine(B::InitializeDate(cloudClockList, maxRetries));
        }
        while (B::currentState == B::Initializing) co_await Wait::NextFrame();
        if (B::currentState == B::Initialized) {
            isInitialized = true;
        } else {
            isErrorConnect = true;
            errorMessage = B::errorMessage;
        }
    }

private:
    // A routine ends with its object, so a starter that is gone or inactive left the web
    // clock half asked.
    static bool StarterRuns() {
        Component* c = Starter().get();
        return c && c->gameObject()->activeInHierarchy();
    }
    static Ref<Component>& Starter() {
        static Ref<Component> starter;
        return starter;
    }
};
