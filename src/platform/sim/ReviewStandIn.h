#pragma once
#include "platform/sdk/ReviewSdk.h"

// The stand-in of the store's review service: requests and launches complete on the next
// frame (in AdOverlay::Tick), and a launch shows the AdOverlay's review card. Its controls
// are for the app, the scripted player and tests; the game only sees ReviewManager.
class ReviewStandIn {
public:
    // The service to install into ReviewService.
    static ReviewService& service();

    // The next request (launch) completes with this error code.
    static void FailNextRequest(ReviewErrorCode code);
    static void FailNextLaunch(ReviewErrorCode code);
    static int clients();
    static int requests();
    static int launches();
    static int cardsShown();

    static void Tick(float dt);
    static void Reset();
};
