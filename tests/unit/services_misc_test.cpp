#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Time.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "platform/services/Vibration.h"

namespace {

TEST(RandomTest, SeedRepeatsTheSequence) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 20; ++i) {
            v.push_back(static_cast<float>(Random::Range(0, 1000)));
            v.push_back(Random::Range(-1.0f, 1.0f));
            v.push_back(Random::value());
        }
        return v;
    };
    Random::InitState(1234);
    auto first = draw();
    Random::InitState(1234);
    EXPECT_EQ(draw(), first);
    Random::InitState(4321);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, RangesStayInBounds) {
    Random::InitState(7);
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 2000; ++i) {
        int r = Random::Range(0, 4);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 4);
        ++seen[r];
        float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    for (int count : seen) EXPECT_GT(count, 300);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

class HandheldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Handheld::ClearRecorded();
    }
    void TearDown() override {
        Handheld::FailNext(false);
        Handheld::SetVibrator(nullptr);
        Handheld::ClearRecorded();
        Time::Reset();
    }
};

TEST_F(HandheldTest, RecordsGameTimeAndCallsTheVibrator) {
    int rumbles = 0;
    Handheld::SetVibrator([&] { ++rumbles; });
    Time::Advance(0.25f);
    Handheld::Vibrate();
    Time::Advance(0.25f);
    Handheld::Vibrate();
    EXPECT_EQ(Handheld::Recorded(), (std::vector<double>{0.25, 0.5}));
    EXPECT_EQ(rumbles, 2);
    Handheld::SetVibrator(nullptr);
    Handheld::Vibrate();  // recording only
    EXPECT_EQ(Handheld::Recorded().size(), 3u);
    EXPECT_EQ(rumbles, 2);
}

TEST_F(HandheldTest, RefusedVibrationThrowsAndIsNotRecorded) {
    int rumbles = 0;
    Handheld::SetVibrator([&] { ++rumbles; });
    Handheld::FailNext(true);
    for (int i = 0; i < 2; ++i) {
        try {
            Handheld::Vibrate();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "vibration refused");
        }
    }
    EXPECT_TRUE(Handheld::Recorded().empty());
    EXPECT_EQ(rumbles, 0);
    Handheld::FailNext(false);
    Handheld::Vibrate();
    EXPECT_EQ(Handheld::Recorded().size(), 1u);
}

class ServicesTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Services::SetPrefs(nullptr);
        Services::SetClock(nullptr);
    }
};

TEST_F(ServicesTest, DefaultsAreAMemoryStoreAndTheSystemClock) {
    Services::SetPrefs(nullptr);
    Services::SetClock(nullptr);
    PrefStore& prefs = Services::prefs();
    prefs.SetInt("coins", 3);
    EXPECT_EQ(&Services::prefs(), &prefs);
    EXPECT_EQ(Services::prefs().GetInt("coins"), 3);
    EXPECT_NE(dynamic_cast<SystemClock*>(&Services::clock()), nullptr);
    EXPECT_EQ(Services::manualClock(), nullptr);
}

TEST_F(ServicesTest, InstalledServicesAreTheOnesReached) {
    auto store = MakeMemoryPrefStore();
    PrefStore* raw = store.get();
    Services::SetPrefs(std::move(store));
    EXPECT_EQ(&Services::prefs(), raw);

    auto clock = std::make_unique<ManualClock>(LocalDateTime{2026, 12, 23, 15, 4, 5});
    ManualClock* manual = clock.get();
    Services::SetClock(std::move(clock));
    EXPECT_EQ(Services::manualClock(), manual);
    manual->Advance(60);
    EXPECT_EQ(Services::clock().NowLocal(), (LocalDateTime{2026, 12, 23, 15, 5, 5}));
}

}  // namespace
