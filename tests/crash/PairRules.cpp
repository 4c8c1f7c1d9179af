#include "crash/PairRules.h"

#include <fmt/format.h>

#include <set>

#include "rewards/SpinWheel.h"
#include "rewards/minigame/MiniGame_Reward.h"
#include "scenes/ShopScenes.h"
#include "state/GameConstants.h"

namespace CrashTrial {

namespace {

long long Int(const State& s, const std::string& key) {
    auto it = s.find(key);
    return it == s.end() || it->second.kind != 0 ? 0 : it->second.whole;
}
bool Changed(const State& a, const State& b, const std::string& key) {
    auto x = a.find(key), y = b.find(key);
    if ((x == a.end()) != (y == b.end())) return true;
    return x != a.end() && !(x->second == y->second);
}

// The owned flag and the coins: a toy newly owned costs its price in the same step, and
// coins only ever drop by the price of a toy bought in that step.
void Purchases(const State& a, const State& b, std::vector<std::string>& out) {
    const long long drop = Int(a, "coins") - Int(b, "coins");
    long long paidFor = 0;
    for (const Scenes::ToyEntry& toy : Scenes::ToyCatalogue()) {
        if (toy.price <= 0 || Int(a, toy.purchaseId) != 0 || Int(b, toy.purchaseId) == 0) continue;
        paidFor += toy.price;
        if (drop != toy.price)
            out.push_back(fmt::format("{} owned but {} coins paid for it, not {}", toy.purchaseId,
                                      drop, toy.price));
    }
    if (drop > 0 && paidFor == 0)
        out.push_back(fmt::format("{} coins paid and no toy owned for them", drop));
}

// The daily gift: a claim pays in the same step.
void Gifts(const State& a, const State& b, std::vector<std::string>& out) {
    if (Int(a, "AvilableDailyReward") >= 1 && Int(b, "AvilableDailyReward") == 0 &&
        Int(b, "coins") <= Int(a, "coins"))
        out.push_back("a daily gift claimed and not paid");
}

// The calendar: every day pays coins, so a new claim stamp comes with coins, and the day
// claimed moves only with its stamp.
void Calendar(const State& a, const State& b, std::vector<std::string>& out) {
    const bool stamped = Changed(a, b, "LastRewardTime");
    if (stamped && Int(b, "coins") <= Int(a, "coins"))
        out.push_back("a calendar day claimed and not paid");
    if (!stamped && Changed(a, b, "LastReward"))
        out.push_back("the calendar's day moved without its claim stamp");
}

// First-run seeding: the flag comes with what it stands for.
void Seeding(const State& a, const State& b, std::vector<std::string>& out) {
    if (Int(a, "DailyRewardFirst") == 0 && Int(b, "DailyRewardFirst") != 0 &&
        (Int(b, "AvilableDailyReward") != 1 ||
         Int(b, std::string(GameConstants::DailyRewardTimeKey) + "_date") == 0))
        out.push_back("the first daily gift marked seeded without the gift or its time");
    if (Int(a, GameConstants::spinFirstTime) == 0 && Int(b, GameConstants::spinFirstTime) != 0 &&
        (Int(b, "spins") != GameConstants::totalSpins ||
         Int(b, std::string(GameConstants::spinTimeKey) + "_date") == 0))
        out.push_back("the starting spins marked given without the spins or their time");
}

// The wheel: a spin spent owes its prize in the same step, and a prize paid clears what was
// owed in the same step.
void Spins(const State& a, const State& b, std::vector<std::string>& out) {
    const std::string owed = SpinWheel::kPrizeOwedKey;
    if (Int(b, "spins") == Int(a, "spins") - 1 && Int(b, owed) <= Int(a, owed))
        out.push_back("a spin spent and no prize owed for it");
    const long long cleared = Int(a, owed) - Int(b, owed);
    if (cleared > 0 && Int(b, "coins") - Int(a, "coins") != cleared)
        out.push_back(fmt::format("a prize of {} cleared but {} coins paid", cleared,
                                  Int(b, "coins") - Int(a, "coins")));
}

// The chest game: a round's price and the prize drawn for it are stored together (the
// prize owed rises only as spins are spent), and handing a prize out clears its stake with
// the coins. An empty chest owes nothing, so its round is spins alone.
void Chests(const State& a, const State& b, std::vector<std::string>& out) {
    const std::string owed = MiniGame_Reward::kPrizeOwedKey;
    if (Int(b, owed) > Int(a, owed) && Int(b, "spins") >= Int(a, "spins"))
        out.push_back("a chest prize owed with no spins spent for its round");
    const long long cleared = Int(a, owed) - Int(b, owed);
    if (cleared > 0 && Int(b, "coins") - Int(a, "coins") != cleared)
        out.push_back(fmt::format("a chest prize of {} cleared but {} coins paid", cleared,
                                  Int(b, "coins") - Int(a, "coins")));
}

// The inbox: a message's stage ("isClaimed_" + key) moves one step at a time, and each step
// pays in the same step: the message's base times the stage reached.
void Inbox(const State& a, const State& b, std::vector<std::string>& out) {
    static const std::string kStage = "isClaimed_";
    std::set<std::string> keys;
    for (const State* s : {&a, &b})
        for (auto it = s->lower_bound(kStage); it != s->end() && it->first.starts_with(kStage);
             ++it)
            keys.insert(it->first);
    const long long paid = Int(b, "coins") - Int(a, "coins");
    for (const std::string& key : keys) {
        const long long from = Int(a, key), to = Int(b, key);
        if (from == to) continue;
        if (to != from + 1)
            out.push_back(fmt::format("{} moved from stage {} to {}", key, from, to));
        else if (paid <= 0 || paid % to != 0)
            out.push_back(fmt::format("{} reached stage {} and {} coins paid", key, to, paid));
    }
}

}  // namespace

std::vector<std::string> BrokenPairs(const State& before, const State& after) {
    std::vector<std::string> out;
    Purchases(before, after, out);
    Gifts(before, after, out);
    Calendar(before, after, out);
    Seeding(before, after, out);
    Spins(before, after, out);
    Chests(before, after, out);
    Inbox(before, after, out);
    return out;
}

}  // namespace CrashTrial
