/*
 * Connects ReviewManager to the one installed review service. Constructing a manager already
 * reaches the service, so Install has to come first. Requests and launches return shared
 * operations, which a service completes through Finish and a client polls.
 */
#include "platform/sdk/ReviewSdk.h"

#include <stdexcept>

namespace {
ReviewService*& Current() {
    // One slot, returned by reference so that Install can write it and Installed can read it.
    static ReviewService* service = nullptr;
    return service;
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
        // Values outside the enum end at the same text.
        case ReviewErrorCode::ErrorUnknown:
            break;
    }
    return "ErrorUnknown";
}

ReviewManager::ReviewManager() {
    ReviewService::Installed().ClientCreated();
}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    return ReviewService::Installed().Request();
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    return ReviewService::Installed().Launch(info);
}

void ReviewService::Install(ReviewService* service) {
    Current() = service;
}

void ReviewService::Finish(ReviewOperation& operation, ReviewErrorCode error, ReviewInfo info) {
    // done_ is set last, so the outcome is already stored once isDone reports true.
    operation.error_ = error;
    operation.info_ = info;
    operation.done_ = true;
}

ReviewService& ReviewService::Installed() {
    if (!Current())
        throw std::logic_error("No review service installed. Did the app call WirePlatform()?");
    return *Current();
}
