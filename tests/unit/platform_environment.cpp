// Every unit test runs on the platform the game runs on: the app's wiring is in place
// before the first test of the process.
#include <gtest/gtest.h>

#include "app/Wiring.h"

namespace {
class WiredPlatform : public ::testing::Environment {
public:
    void SetUp() override { WirePlatform(); }
};
::testing::Environment* const kWiredPlatform =
    ::testing::AddGlobalTestEnvironment(new WiredPlatform);
}  // namespace
