#include <fstream>
#include <sstream>

#include "e2e/E2E.h"

namespace {
std::string Prelude() {
    std::ifstream f(std::string(POPSTACK_E2E_DIR) + "/scripts/consent_to_menu.script");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
}  // namespace

class AdsE2ETest : public E2ETest {};

TEST_F(AdsE2ETest, RewardedVideoWatchedToTheEndRewardsOnceAndOneClosedEarlyDoesNot) {
    RunResult r = RunScript(Prelude() +
                            "wait 1.5\n"
                            "ad show rewarded\n"
                            "expect ad rewarded\n"
                            "expect reward none\n"
                            "ad finish\n"
                            "expect ad none\n"
                            "expect reward granted\n"
                            "expect reward none\n"
                            "wait 1.5\n"
                            "ad show rewarded\n"
                            "expect ad rewarded\n"
                            "wait 2\n"
                            "ad close\n"
                            "expect reward none\n"
                            "expect scene MainMenu\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(AdsE2ETest, NetworkThatDoesNotFillShowsNothing) {
    RunResult r = RunScript("ad fill mediation off\n"
                            "ad fill second off\n" +
                            Prelude() +
                            "wait 1.5\n"
                            "ad show rewarded\n"
                            "expect ad none\n"
                            "expect reward none\n");
    EXPECT_EQ(r.status, 0) << r.err;
}
