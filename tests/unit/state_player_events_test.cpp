/*
 * Checks the change events that PlayerData raises when coins or spins are set. Each test runs once
 * per property through a table of function pointers, so both events are held to the same
 * behaviour. A setter writes the store, reads the value back and then calls the registered
 * callbacks in order before it returns. Label objects log the calls into one shared list, which
 * lets the tests compare order, count and value together. Registrations live in PlayerData and not
 * in the test object, so the fixture clears them before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "state/PlayerData.h"
#include "unit/state_test_fixture.h"

namespace {

// A coin label stand-in: records each value it is told, tagged with its name.
struct Label {
    // Borrowed, not owned. Labels of one test point at the same list, so the order of calls across
    // labels can be seen.
    std::vector<std::string>* calls;
    std::string name;
    void OnChange(int value) { calls->push_back(name + ":" + std::to_string(value)); }
    // Has the same signature as OnChange but leaves a different tag, so a test can tell which
    // method of one object was called.
    void OnOther(int value) { calls->push_back(name + "-other:" + std::to_string(value)); }
    void Fail(int) { throw std::runtime_error("label failed"); }
};

using Method = void (Label::*)(int);

// The coin and the spin event behave alike; each case names one of them and the other.
struct EventCase {
    const char* name;
    const char* key;
    void (*set)(int);
    void (*setOther)(int);
    // Registration by object and method; the same pair is what removes the entry again.
    void (*reg)(Label*, Method);
    void (*dereg)(Label*, Method);
    // Registration by owner and name, for callables such as lambdas: a std::function cannot be
    // compared with another one, so the name stands in for the method.
    void (*regNamed)(const void*, std::string, std::function<void(int)>);
    void (*deregNamed)(const void*, const std::string&);
    int (*count)();
};

// Naming the Label instantiation selects the template. Without template arguments, the pointer
// type of the member selects the overload that takes an owner and a name.
const EventCase kEvents[] = {
    {"Coins", "coins", &PlayerData::Coins, &PlayerData::Spins,
     &PlayerData::ResigterOnCoinsChange<Label>, &PlayerData::DeResigterOnCoinsChange<Label>,
     &PlayerData::ResigterOnCoinsChange, &PlayerData::DeResigterOnCoinsChange,
     &PlayerData::OnCoinsChangeCount},
    {"Spins", "spins", &PlayerData::Spins, &PlayerData::Coins,
     &PlayerData::ResigterOnSpinsChange<Label>, &PlayerData::DeResigterOnSpinsChange<Label>,
     &PlayerData::ResigterOnSpinsChange, &PlayerData::DeResigterOnSpinsChange,
     &PlayerData::OnSpinsChangeCount},
};

// A store that caps every int it is given at 100, to tell the stored value from the
// argument.
class CappingStore : public PrefStore {
public:
    int GetInt(const std::string& k, int d) override { return inner_->GetInt(k, d); }
    float GetFloat(const std::string& k, float d) override { return inner_->GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) override {
        return inner_->GetString(k, d);
    }
    // Only this path changes a value: 500 is stored as 100, while 100 and anything below it,
    // negatives included, pass unchanged. A batch given to Write is forwarded as it is.
    void SetInt(const std::string& k, int v) override { inner_->SetInt(k, v > 100 ? 100 : v); }
    void SetFloat(const std::string& k, float v) override { inner_->SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { inner_->SetString(k, v); }
    bool HasKey(const std::string& k) override { return inner_->HasKey(k); }
    void DeleteKey(const std::string& k) override { inner_->DeleteKey(k); }
    void DeleteAll() override { inner_->DeleteAll(); }
    bool Write(const PrefBatch& b) override { return inner_->Write(b); }
    void Save() override {}
    std::vector<std::pair<std::string, Value>> All() override { return inner_->All(); }
    std::optional<Value> Get(const std::string& k) override { return inner_->Get(k); }

private:
    std::unique_ptr<PrefStore> inner_ = MakeMemoryPrefStore();
};

// The labels belong to the fixture object, which the framework destroys after TearDown. TearDown
// clears the events first, so no registration still points at them by then.
class PlayerEventsTest : public StateTest, public ::testing::WithParamInterface<EventCase> {
protected:
    std::vector<std::string> calls;
    Label a{&calls, "a"};
    Label b{&calls, "b"};
};

TEST_P(PlayerEventsTest, WithoutCallbacksTheSetterOnlyStores) {
    const EventCase& e = GetParam();
    e.set(42);
    EXPECT_EQ(prefs().GetInt(e.key, 0), 42);
    EXPECT_TRUE(calls.empty());
}

// b is registered before a, so an order based on names or on declaration could not pass.
TEST_P(PlayerEventsTest, CallbacksRunInRegistrationOrderBeforeTheSetterReturns) {
    const EventCase& e = GetParam();
    e.reg(&b, &Label::OnChange);
    e.reg(&a, &Label::OnChange);
    e.set(-3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:-3", "a:-3"}));
}

TEST_P(PlayerEventsTest, CallbacksReceiveTheValueReadBackFromTheStore) {
    const EventCase& e = GetParam();
    // Replaces the store that SetUp installed; TearDown puts a plain memory store back.
    Services::SetPrefs(std::make_unique<CappingStore>());
    e.reg(&a, &Label::OnChange);
    e.set(500);
    // 500 was passed and 100 stored, so a callback that was handed the setter's argument would log
    // a:500.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:100"}));
}

// Registering twice is not merged into one entry. An owner that registers again without
// deregistering gets one call per registration and needs as many removals.
TEST_P(PlayerEventsTest, TwiceRegisteredIsCalledTwiceAndOneRemovalLeavesOne) {
    const EventCase& e = GetParam();
    e.reg(&a, &Label::OnChange);
    e.reg(&a, &Label::OnChange);
    e.set(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:1"}));

    calls.clear();
    e.dereg(&a, &Label::OnChange);
    EXPECT_EQ(e.count(), 1);
    e.set(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2"}));

    calls.clear();
    e.dereg(&a, &Label::OnChange);
    e.set(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(e.count(), 0);
}

TEST_P(PlayerEventsTest, RemovalTakesOutTheMostRecentEqualEntry) {
    const EventCase& e = GetParam();
    e.reg(&a, &Label::OnChange);
    e.reg(&b, &Label::OnChange);
    e.reg(&a, &Label::OnChange);
    e.dereg(&a, &Label::OnChange);
    e.set(5);
    // The list was a, b, a. Dropping the last a leaves a, b; dropping the first would have left b,
    // a and logged b:5 before a:5.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:5", "b:5"}));
}

// Both halves of the pair must match. A removal that matches nothing leaves the list alone and
// does not throw.
TEST_P(PlayerEventsTest, CallbacksAreIdentifiedByObjectAndMethod) {
    const EventCase& e = GetParam();
    e.reg(&a, &Label::OnChange);
    e.reg(&a, &Label::OnOther);
    // Neither the same method on another object nor another method was registered.
    e.dereg(&b, &Label::OnChange);
    e.dereg(&b, &Label::OnOther);
    e.dereg(&a, &Label::Fail);
    EXPECT_EQ(e.count(), 2);

    e.dereg(&a, &Label::OnChange);
    e.set(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-other:6"}));
}

// Owner and name must both match for a removal, so the two attempts with one wrong half leave the
// callable in place.
TEST_P(PlayerEventsTest, NamedCallablesRegisterAndDeregisterByOwnerAndName) {
    const EventCase& e = GetParam();
    int seen = 0;
    e.regNamed(&a, "Refresh", [&seen](int v) { seen = v; });
    e.deregNamed(&a, "Other");
    e.deregNamed(&b, "Refresh");
    e.set(8);
    EXPECT_EQ(seen, 8);

    e.deregNamed(&a, "Refresh");
    e.set(9);
    // Still 8, because the 9 was stored after the callable had been removed.
    EXPECT_EQ(seen, 8);
}

// The exception leaves through the setter, yet the new value is already stored. With a, failing
// and b registered in that order, a hears 11 and b is never told, so after a throw some listeners
// may show an old value.
TEST_P(PlayerEventsTest, AFailingCallbackStopsTheRaiseAfterTheWrite) {
    const EventCase& e = GetParam();
    Label failing{&calls, "f"};
    e.reg(&a, &Label::OnChange);
    e.reg(&failing, &Label::Fail);
    e.reg(&b, &Label::OnChange);
    EXPECT_THROW(e.set(11), std::runtime_error);
    EXPECT_EQ(prefs().GetInt(e.key, 0), 11);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:11"}));
    // The entries stay registered.
    EXPECT_EQ(e.count(), 3);
}

TEST_P(PlayerEventsTest, TheOtherPropertyDoesNotRaiseThisEvent) {
    const EventCase& e = GetParam();
    e.reg(&a, &Label::OnChange);
    e.setOther(12);
    EXPECT_TRUE(calls.empty());
}

// The generator turns the case name into the test suffix, giving Coins and Spins; GoogleTest needs
// these to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(CoinsAndSpins, PlayerEventsTest, ::testing::ValuesIn(kEvents),
                         [](const ::testing::TestParamInfo<EventCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
