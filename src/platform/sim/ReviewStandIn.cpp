#include "platform/sim/ReviewStandIn.h"

#include <optional>
#include <set>
#include <vector>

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
};

State& S() {
    static State state;
    return state;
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
    std::vector<Pending> due = std::move(s.pending);
    s.pending.clear();
    for (Pending& p : due) {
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
        if (p.error != ReviewErrorCode::NoError || AdOverlay::reviewCard().visible) {
            Finish(op, p.error);
            continue;
        }
        ++s.cards;
        std::weak_ptr<ReviewOperation> weak = p.op;
        AdOverlay::ShowReviewCard([weak] {
            if (auto o = weak.lock()) Finish(*o, ReviewErrorCode::NoError);
        });
    }
}

void ReviewStandIn::Tick(float) {
    StandInService::CompleteDue();
}

void ReviewStandIn::Reset() {
    S() = State();
}
