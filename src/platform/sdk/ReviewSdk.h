#pragma once
#include <memory>
#include <string>

// The store's in-app review service. A client asks for a review flow (the answer is the
// review information or an error code) and then launches the flow with that information
// (the answer is an error code). Both complete on a later frame; launching shows the review
// card, and the launch completes when the player dismisses it. Whether the card shows at all
// is the service's decision: while a card is up, another launch completes without one.
// The game uses ReviewManager; a service implements ReviewService and the app installs it
// (platform/sim holds the stand-in).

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

// A client of the installed service.
class ReviewManager {
public:
    ReviewManager();
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);
};

// What a review service implements.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    // The app installs the service before the first frame; it must outlive every call.
    static void Install(ReviewService* service);

    // A ReviewManager was made.
    virtual void ClientCreated() = 0;
    virtual std::shared_ptr<ReviewOperation> Request() = 0;
    virtual std::shared_ptr<ReviewOperation> Launch(const ReviewInfo& info) = 0;

protected:
    // Completes an operation with its outcome.
    static void Finish(ReviewOperation& operation, ReviewErrorCode error, ReviewInfo info = {});

private:
    friend class ReviewManager;
    // Throws std::logic_error while none is installed.
    static ReviewService& Installed();
};
