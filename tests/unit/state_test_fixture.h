#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/services/Clock.h"
#include "platform/services/Services.h"
#include "state/CustomTime.h"
#include "state/PlayerData.h"

// A fresh install: an empty in-memory preference store, a manual wall clock and no event
// callbacks.
class StateTest : public ::testing::Test {
  protected:
    static constexpr LocalDateTime kStart{2021, 3, 7, 9, 5, 0};

    void SetUp() override {
        Services::SetPrefs(MakeMemoryPrefStore());
        auto clock = std::make_unique<ManualClock>(kStart);
        clock_ = clock.get();
        Services::SetClock(std::move(clock));
        PlayerData::ClearEventsForTests();
    }
    void TearDown() override {
        PlayerData::ClearEventsForTests();
        Services::SetPrefs(MakeMemoryPrefStore());
        Services::SetClock(std::make_unique<ManualClock>());
    }

    ManualClock& clock() { return *clock_; }
    PrefStore& prefs() { return Services::prefs(); }

    static CustomTime ToCustom(const LocalDateTime& t) {
        return CustomTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
    }
    // The moment `seconds` before the clock's current time (negative: after it).
    CustomTime Ago(int64_t seconds) {
        const LocalDateTime now = *clock_->NowLocal();
        return ToCustom(FromCivilSeconds(CivilSeconds(now) - seconds));
    }

  private:
    ManualClock* clock_ = nullptr;
};
