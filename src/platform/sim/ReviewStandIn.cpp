/*
 * Plays the store's side of the review flow and limits how often its card appears. Calls through
 * StandInService add Pending entries to a State shared with the ReviewStandIn controls, and
 * CompleteDue, run by Tick, settles them: a request gets an id, a launch gets the card if
 * TakeQuota agrees. Two limits apply: a flag in State that lasts until Reset, and a list of times
 * in a file that outlives it.
 */
#include "platform/sim/ReviewStandIn.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "platform/sdk/RewardShowing.h"
#include "platform/services/Application.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/sim/AdOverlay.h"

namespace {

struct Pending {
    std::shared_ptr<ReviewOperation> op;
    bool launch = false;
    ReviewInfo info;
    ReviewErrorCode error = ReviewErrorCode::NoError;
};

struct State {
    int clients = 0;
    int requests = 0;
    int launches = 0;
    int cards = 0;
    int nextInfo = 1;
    std::set<int> issued;  // review information not launched yet
    std::optional<ReviewErrorCode> failRequest, failLaunch;
    std::vector<Pending> pending;
    bool shownThisSession = false;
};

State& S() {
    static State state;
    return state;
}

namespace fs = std::filesystem;

std::string QuotaPath() {
    return (fs::path(Application::persistentDataPath()) / ReviewStandIn::kQuotaFile).string();
}

// 365 days of 86400 seconds make 31,536,000; a card shown exactly that long ago no longer counts,
// as the comparison is a strict less-than.
constexpr int64_t kWindowSeconds = int64_t(ReviewStandIn::kWindowDays) * 86400;

// The cards shown within the window before `now` (later ones too: a clock set back does not
// make room), earliest first.
std::vector<LocalDateTime> ShownWithin(const LocalDateTime& now) {
    std::vector<LocalDateTime> shown;
    std::ifstream f(QuotaPath(), std::ios::binary);
    // The file does not exist until a first card is recorded, so this case gives an empty list
    // without a warning.
    if (!f) return shown;
    std::stringstream text;
    text << f.rdbuf();
    std::string error;
    std::optional<Json> doc = ParseJson(text.str(), &error);
    if (!doc || !doc->is_object() || !(*doc)["shown"].is_array()) {
        Debug::LogWarning("The review card's record cannot be read (" +
                          (doc ? std::string("no list of times") : error) + "); starting afresh");
        return shown;
    }
    for (const Json& v : (*doc)["shown"]) {
        if (!v.is_string()) continue;
        std::optional<LocalDateTime> t = ParseIsoLocal(v.get<std::string>());
        if (t && CivilSeconds(now) - CivilSeconds(*t) < kWindowSeconds) shown.push_back(*t);
    }
    return shown;
}

void RecordShown(std::vector<LocalDateTime> shown, const LocalDateTime& now) {
    shown.push_back(now);
    Json doc{{"shown", Json::array()}};
    for (const LocalDateTime& t : shown) doc["shown"].push_back(FormatIsoLocal(t));
    const std::string path = QuotaPath(), tmp = path + ".tmp";
    {
        // The list goes to a side file that is then renamed over the record, so a write that fails
        // midway leaves the previous record as it was. The inner block closes the stream before
        // the rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << doc.dump();
        // Flushing brings a write error to light here, before the rename, and not in the
        // destructor, where it would go unnoticed.
        if (!f.flush()) {
            Debug::LogWarning("The review card's record cannot be written to " + tmp);
            return;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) Debug::LogWarning("The review card's record cannot be kept: " + ec.message());
}

// Whether the card may show now: once a session, kPerWindow times in the window, and never
// on a clock that cannot be read. When it may, the showing is recorded.
bool TakeQuota(State& s) {
    if (s.shownThisSession) return false;
    std::optional<LocalDateTime> now = Services::clock().NowLocal();
    if (!now) return false;
    std::vector<LocalDateTime> shown = ShownWithin(*now);
    // With kPerWindow at 3, two earlier cards let this one through and three refuse it.
    if ((int)shown.size() >= ReviewStandIn::kPerWindow) return false;
    // Set before the write, so the session limit holds even when the record cannot be saved.
    s.shownThisSession = true;
    RecordShown(std::move(shown), *now);
    return true;
}

}  // namespace

namespace {
// The service the game's ReviewManager calls.
class StandInService final : public ReviewService {
public:
    void ClientCreated() override { ++S().clients; }
    std::shared_ptr<ReviewOperation> Request() override;
    std::shared_ptr<ReviewOperation> Launch(const ReviewInfo& info) override;
    // Completes what was asked for in an earlier frame.
    static void CompleteDue();
};
}  // namespace

ReviewService& ReviewStandIn::service() {
    static StandInService service;
    return service;
}

std::shared_ptr<ReviewOperation> StandInService::Request() {
    State& s = S();
    ++s.requests;
    Pending p{std::make_shared<ReviewOperation>()};
    p.error = s.failRequest.value_or(ReviewErrorCode::NoError);
    s.failRequest.reset();
    s.pending.push_back(p);
    return p.op;
}

std::shared_ptr<ReviewOperation> StandInService::Launch(const ReviewInfo& info) {
    State& s = S();
    ++s.launches;
    Pending p{std::make_shared<ReviewOperation>(), true, info};
    p.error = s.failLaunch.value_or(ReviewErrorCode::NoError);
    s.failLaunch.reset();
    // Erasing doubles as the check: it removes nothing for an id that is unknown or already used,
    // and that launch becomes InvalidRequest. A forced error skips the erase, so the id stays
    // usable.
    if (p.error == ReviewErrorCode::NoError && !s.issued.erase(info.id)) {
        p.error = ReviewErrorCode::InvalidRequest;
    }
    s.pending.push_back(p);
    return p.op;
}

void ReviewStandIn::FailNextRequest(ReviewErrorCode code) {
    S().failRequest = code;
}
void ReviewStandIn::FailNextLaunch(ReviewErrorCode code) {
    S().failLaunch = code;
}
int ReviewStandIn::clients() {
    return S().clients;
}
int ReviewStandIn::requests() {
    return S().requests;
}
int ReviewStandIn::launches() {
    return S().launches;
}
int ReviewStandIn::cardsShown() {
    return S().cards;
}

void StandInService::CompleteDue() {
    State& s = S();
    // Taking the queue out first lets a launch that must wait be pushed back for the next Tick
    // without this loop meeting it again.
    std::vector<Pending> due = std::move(s.pending);
    s.pending.clear();
    for (Pending& p : due) {
        // A launch waits while a reward is on screen; then it is decided.
        if (p.launch && p.error == ReviewErrorCode::NoError && RewardShowing::Active()) {
            s.pending.push_back(std::move(p));
            continue;
        }
        ReviewOperation& op = *p.op;
        if (!p.launch) {
            ReviewInfo info;
            if (p.error == ReviewErrorCode::NoError) {
                info.id = s.nextInfo++;
                s.issued.insert(info.id);
            }
            Finish(op, p.error, info);
            continue;
        }
        // Like the phone platforms' own prompt, the launch succeeds whether or not the card
        // comes up: the game is not told that the quota is spent.
        if (p.error != ReviewErrorCode::NoError || AdOverlay::reviewCard().visible ||
            !TakeQuota(s)) {
            // TakeQuota stands last in the test because it records a showing: an error or a card
            // already up ends the test before any quota is used.
            Finish(op, p.error);
            continue;
        }
        ++s.cards;
        // The dismissal finishes the launch, and only if someone still holds the operation by
        // then.
        std::weak_ptr<ReviewOperation> weak = p.op;
        AdOverlay::ShowReviewCard([weak] {
            if (auto o = weak.lock()) Finish(*o, ReviewErrorCode::NoError);
        });
    }
}

void ReviewStandIn::Tick(float) {
    StandInService::CompleteDue();
}

// Also true for a launch queued since the last Tick, before CompleteDue has looked at whether a
// reward is showing.
bool ReviewStandIn::launchWaiting() {
    for (const Pending& p : S().pending)
        if (p.launch) return true;
    return false;
}

void ReviewStandIn::Reset() {
    S() = State();
    RewardShowing::Reset();
}
