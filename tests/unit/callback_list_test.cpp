/*
 * Checks a callback list that tells its entries apart by owner together with a method or a name,
 * calls them in the order they were added, and holds back changes made during a raise until the
 * next one. Callbacks append text to a shared log, so comparing the log proves both order and
 * arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/CallbackList.h"

namespace {

// Does not own the log, which must outlive it.
struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    void Hit(int v, const std::string& what) {
        calls->push_back(name + ":" + std::to_string(v) + what);
    }
    void Peek(int v, const std::string&) const {
        calls->push_back(name + "-peek:" + std::to_string(v));
    }
};

using List = CallbackList<int, const std::string&>;

TEST(CallbackListTest, PassesEveryArgumentInOrder) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    List list;
    list.Add(&a, &Recorder::Hit);
    list.Add(&b, &Recorder::Hit);
    list.Invoke(3, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:3x", "b:3x"}));
}

TEST(CallbackListTest, ConstMethodsAndNamedCallablesHaveTheirOwnIdentity) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    const Recorder& ca = a;
    List list;
    list.Add(&ca, &Recorder::Peek);
    // Shares its owner and the text "Hit" with the method added next, yet the two must remain
    // separate entries.
    list.Add(&a, "Hit",
             [&](int v, const std::string&) { calls.push_back("named:" + std::to_string(v)); });
    list.Add(&a, &Recorder::Hit);
    EXPECT_EQ(list.Count(), 3);

    list.Remove(&a, "Peek");  // a name never equals a method
    EXPECT_EQ(list.Count(), 3);
    list.Remove(&a, &Recorder::Hit);  // the method, not the callable named "Hit"
    list.Invoke(1, "");
    EXPECT_EQ(calls, (std::vector<std::string>{"a-peek:1", "named:1"}));

    list.Remove(&ca, &Recorder::Peek);
    list.Remove(&a, "Hit");
    EXPECT_EQ(list.Count(), 0);
}

TEST(CallbackListTest, ChangesDuringARaiseApplyToTheNextOne) {
    std::vector<std::string> calls;
    Recorder b{&calls, "b"};
    List list;
    // Only the address matters here: it identifies the owner.
    int owner = 0;
    list.Add(&owner, "first", [&](int, const std::string&) {
        calls.push_back("first");
        // The running callback removes itself and the one still waiting, then adds another.
        list.Remove(&owner, "first");
        list.Remove(&b, &Recorder::Hit);
        list.Add(&owner, "late", [&](int, const std::string&) { calls.push_back("late"); });
    });
    list.Add(&b, &Recorder::Hit);

    list.Invoke(1, "");
    // The removed entry still gets its call and the new one waits.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "b:1"}));
    calls.clear();
    list.Invoke(2, "");
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(CallbackListTest, ClearEmptiesTheList) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    List list;
    list.Add(&a, &Recorder::Hit);
    list.Add(&a, &Recorder::Hit);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Invoke(1, "");
    // Removing from a cleared list has no effect.
    list.Remove(&a, &Recorder::Hit);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
