#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/ProgressCommand.h"

// Every value the store can hold comes back from an export as it went in, text that is not
// UTF-8 byte for byte.
TEST(ProgressExportTest, EveryKindOfValueRoundTrips) {
    PrefList values = {{"coins", 2147483647},
                       {"low", -2147483647 - 1},
                       {"volume", 0.3f},
                       {"tiny", 1e-38f},
                       {"name", std::string("Zoë \"Z\" \\ /")},
                       {"empty", std::string()},
                       {"damaged", std::string("ok\xff\xfe\x80 end")},
                       {"nul", std::string("a\0b", 3)}};
    std::string error;
    auto back = ReadExport(ExportText(values), &error);
    ASSERT_TRUE(back) << error;
    // An export lists its keys sorted, as the store does.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(*back, values);
}

TEST(ProgressExportTest, AStoredInfinityExportsAsTheLargestFloatTheGameReads) {
    auto back = ReadExport(ExportText({{"a", INFINITY}, {"b", -INFINITY}, {"c", NAN}}), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (PrefList{{"a", FLT_MAX}, {"b", -FLT_MAX}, {"c", 0.0f}}));
}

TEST(ProgressExportTest, AKeyTheStoreCannotListIsLeftOutOfAnExport) {
    auto back = ReadExport(ExportText({{"a\nb", 1}, {"ok", 2}}), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (PrefList{{"ok", 2}}));
}
