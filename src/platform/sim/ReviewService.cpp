/*
 * Queues review requests and launches and answers them in Tick, so a caller polls its
 * ReviewOperation instead of getting a result at once. ReviewManager forwards to Request and
 * Launch, which put a Pending entry into the shared State; Tick then issues an id or puts up the
 * card. An id has to come from a completed request before Launch accepts it, and an accepted
 * launch uses it up.
 */
#include "platform/sim/ReviewService.h"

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

const char* ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::ServiceNotAvailable:
            return "ServiceNotAvailable";
        case ReviewErrorCode::StoreNotFound:
            return "StoreNotFound";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::ErrorUnknown:
            break;
    }
    return "ErrorUnknown";
}

ReviewManager::ReviewManager() {
    ++S().clients;
}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    return ReviewService::Request();
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    return ReviewService::Launch(info);
}

std::shared_ptr<ReviewOperation> ReviewService::Request() {
    State& s = S();
    ++s.requests;
    Pending p{std::make_shared<ReviewOperation>()};
    p.error = s.failRequest.value_or(ReviewErrorCode::NoError);
    s.failRequest.reset();
    s.pending.push_back(p);
    return p.op;
}

std::shared_ptr<ReviewOperation> ReviewService::Launch(const ReviewInfo& info) {
    State& s = S();
    ++s.launches;
    Pending p{std::make_shared<ReviewOperation>(), true, info};
    p.error = s.failLaunch.value_or(ReviewErrorCode::NoError);
    s.failLaunch.reset();
    // The forced error is tested first, so a launch made to fail leaves the id in issued and it
    // can be used again. Ids start at 1, so a default ReviewInfo with id 0 gets InvalidRequest.
    if (p.error == ReviewErrorCode::NoError && !s.issued.erase(info.id)) {
        p.error = ReviewErrorCode::InvalidRequest;
    }
    s.pending.push_back(p);
    return p.op;
}

void ReviewService::FailNextRequest(ReviewErrorCode code) {
    S().failRequest = code;
}
void ReviewService::FailNextLaunch(ReviewErrorCode code) {
    S().failLaunch = code;
}
int ReviewService::clients() {
    return S().clients;
}
int ReviewService::requests() {
    return S().requests;
}
int ReviewService::launches() {
    return S().launches;
}
int ReviewService::cardsShown() {
    return S().cards;
}

void ReviewService::Tick(float) {
    State& s = S();
    // The queue is emptied before the loop, so work queued while it runs waits for the next Tick.
    std::vector<Pending> due = std::move(s.pending);
    s.pending.clear();
    for (Pending& p : due) {
        ReviewOperation& op = *p.op;
        op.error_ = p.error;
        if (!p.launch) {
            if (p.error == ReviewErrorCode::NoError) {
                op.info_.id = s.nextInfo++;
                s.issued.insert(op.info_.id);
            }
            op.done_ = true;
            continue;
        }
        // A launch that shows no card is done at once; otherwise done_ stays false until the
        // card's callback runs.
        if (p.error != ReviewErrorCode::NoError || AdOverlay::reviewCard().visible) {
            op.done_ = true;
            continue;
        }
        ++s.cards;
        // The callback does not keep the operation alive: if the caller has dropped it, lock gives
        // null and nothing is set.
        std::weak_ptr<ReviewOperation> weak = p.op;
        AdOverlay::ShowReviewCard([weak] {
            if (auto o = weak.lock()) o->done_ = true;
        });
    }
}

void ReviewService::Reset() {
    S() = State();
}
