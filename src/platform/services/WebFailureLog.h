#pragma once
#include <string>

#include "platform/services/Log.h"

// The log of failing web requests, the ad networks' included. Offline, the game asks again and
// again (the remote ad settings on every interstitial request, the connectivity probe every
// second, an ad for every screen), and each
// failure alike would be one more line: so the first failure of a kind is logged as it stands,
// the ones after it are counted, and the count is logged when it reaches 10, 100, 1000, ...,
// when the source works again and when the game quits. A kind is a source ("Ad settings")
// and the failure's text together, so a new reason is logged at once. Main thread only.
class WebFailureLog {
public:
    // A request of `source` failed with `error`; the line logged is "<source>: <error>", or
    // "<source>" when the error is empty.
    static void Failed(const std::string& source, const std::string& error,
                       LogLevel level = LogLevel::Info);
    // A request of `source` worked: the counts of its failures are logged and start again.
    static void Worked(const std::string& source);
    // Logs the counts not yet logged, for every source (when the game quits).
    static void Summarize();
    static void ResetForTests();
};
