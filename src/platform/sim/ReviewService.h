#pragma once
#include <memory>
#include <string>

// The store's in-app review service. A client asks for a review flow (the answer is the
// review information or an error code) and then launches the flow with that information
// (the answer is an error code). Both complete on a later frame; launching shows the review
// card, and the launch completes when the player dismisses it. Whether the card shows at all
// is the service's decision: while a card is up, another launch completes without one.
// This stand-in advances in AdOverlay::Tick.

enum class ReviewErrorCode {
    NoError,
    ServiceNotAvailable,
    StoreNotFound,
    InvalidRequest,
    ErrorUnknown
};

const char* ToString(ReviewErrorCode code);

// Issued by a successful flow request; valid for one launch.
struct ReviewInfo {
    int id = 0;
};

// A request or a launch in progress.
class ReviewOperation {
public:
    bool isDone() const { return done_; }
    ReviewErrorCode error() const { return error_; }
    // The review information (requests that completed without an error).
    ReviewInfo result() const { return info_; }

private:
    friend class ReviewService;
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    ReviewInfo info_;
};

// A client of the service.
class ReviewManager {
public:
    ReviewManager();
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);
};

// The stand-in's controls.
class ReviewService {
public:
    // The next request (launch) completes with this error code.
    static void FailNextRequest(ReviewErrorCode code);
    static void FailNextLaunch(ReviewErrorCode code);
    static int clients();
    static int requests();
    static int launches();
    static int cardsShown();

    static void Tick(float dt);
    static void Reset();

private:
    friend class ReviewManager;
    static std::shared_ptr<ReviewOperation> Request();
    static std::shared_ptr<ReviewOperation> Launch(const ReviewInfo& info);
};
