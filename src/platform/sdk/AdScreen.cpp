/*
 * Keeps one replaceable callback and asks it anew on each query, answering false while none is
 * set.
 */
#include "platform/sdk/AdScreen.h"

namespace {
std::function<bool()>& Answer() {
    static std::function<bool()> answer;
    return answer;
}
}  // namespace

namespace AdScreen {

void Install(std::function<bool()> fullScreenAdShowing) {
    Answer() = std::move(fullScreenAdShowing);
}

bool FullScreenAdShowing() {
    return Answer() && Answer()();
}

}  // namespace AdScreen
