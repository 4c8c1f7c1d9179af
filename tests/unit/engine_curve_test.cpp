/*
 * Samples the ready-made animation curves at, between and beyond their end keys to pin down their
 * range and direction.
 */
#include <gtest/gtest.h>

#include "platform/engine/AnimationCurve.h"

TEST(AnimationCurveTest, ShapesRunFromZeroToOneAndHoldOutsideTheirKeys) {
    for (const auto& c :
         {AnimationCurve::Linear(), AnimationCurve::EaseInOut(), AnimationCurve::EaseOut()}) {
        EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);
        EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 0.0f);
        EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 1.0f);
        // Each sample may equal the one before but not fall below it, and 1e-6 absorbs rounding.
        float last = 0;
        for (int i = 1; i <= 20; ++i) {
            float v = c.Evaluate(i / 20.0f);
            EXPECT_GE(v, last - 1e-6f);
            last = v;
        }
    }
    EXPECT_NEAR(AnimationCurve::Linear().Evaluate(0.25f), 0.25f, 1e-6f);
    // Ease-out covers more than half the way in the first half of the time.
    EXPECT_GT(AnimationCurve::EaseOut().Evaluate(0.5f), 0.6f);
    // A default-constructed curve must evaluate to 0 rather than fail.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}
