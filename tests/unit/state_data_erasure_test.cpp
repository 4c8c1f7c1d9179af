/*
 * Registers erasure steps that succeed, report a problem or throw, then calls EraseAll and checks
 * the order they ran in, the problems returned and the emptied store.
 */
#include <stdexcept>

#include "state/DataErasure.h"
#include "state_test_fixture.h"

// "Delete my data" empties the store and runs what the app added, and says what it could not
// remove instead of stopping half way.
class DataErasureTest : public StateTest {
protected:
    void TearDown() override {
        // The steps hold references to locals of the test body, which are gone by now, so they
        // must not stay registered for a later test.
        DataErasure::ClearSteps();
        StateTest::TearDown();
    }
};

TEST_F(DataErasureTest, EveryStepRunsAndTheStoreEndsEmptyEvenWhenAStepFails) {
    prefs().SetInt("coins", 500);
    prefs().SetString("LastActivceScene", "MainMenu");
    prefs().SetFloat("musicVolume", 0.25f);
    std::vector<std::string> ran;
    DataErasure::AddStep("first", [&] {
        ran.push_back("first");
        // An empty string means that the step had no problem.
        return std::string();
    });
    DataErasure::AddStep("refusing", [&] {
        ran.push_back("refusing");
        return std::string("permission denied");
    });
    DataErasure::AddStep("throwing", [&]() -> std::string {
        ran.push_back("throwing");
        throw std::runtime_error("disk gone");
    });
    DataErasure::AddStep("last", [&] {
        ran.push_back("last");
        return std::string();
    });
    // Each problem is the step's name, a colon and its text. For a throwing step the text is the
    // exception's message.
    auto problems = DataErasure::EraseAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "refusing", "throwing", "last"}));
    EXPECT_EQ(problems,
              (std::vector<std::string>{"refusing: permission denied", "throwing: disk gone"}));
    EXPECT_TRUE(prefs().All().empty());
}

TEST_F(DataErasureTest, AnEmptyStoreWithNoStepsHasNothingToReport) {
    EXPECT_TRUE(DataErasure::EraseAll().empty());
}
