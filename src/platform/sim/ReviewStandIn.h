#pragma once
#include "platform/sdk/ReviewSdk.h"

// The stand-in of the store's review service: requests and launches complete on the next
// frame (in AdOverlay::Tick), and a launch shows the AdOverlay's review card. Like the phone
// platforms' own prompt it limits itself: the card comes up at most once a session and
// kPerWindow times in kWindowDays (the times are kept in kQuotaFile in the data directory, on
// the wall clock); past that a launch completes without it. A launch waits while a reward is
// on screen (RewardShowing), so the card never covers a prize as it is paid. Its controls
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
    // A launch is waiting for a reward on screen to finish.
    static bool launchWaiting();

    static constexpr int kPerWindow = 3;
    static constexpr int kWindowDays = 365;
    static constexpr const char* kQuotaFile = "review_prompts.json";

    static void Tick(float dt);
    // Forgets everything but the record in the data directory: a new session.
    static void Reset();
};
