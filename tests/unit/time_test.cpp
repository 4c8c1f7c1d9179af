/*
 * Checks that one oversized step is first cut to the maximum and then halved by the time scale.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"

TEST(TimeTest, DeltaIsCappedAndScaled) {
    Time::Reset();
    Time::timeScale(0.5f);
    Time::Advance(1.0f);  // capped to maximumDeltaTime
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime() * 0.5f);
    EXPECT_EQ(Time::frameCount(), 1);
    Time::Reset();
}
