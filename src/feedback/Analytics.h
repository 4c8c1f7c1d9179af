#pragma once
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsSdk.h"

// Sends one analytics event by name, the way every screen does: nothing until the
// analytics service has been initialised, the name stripped of leading and trailing white
// space unless `trim` is false, and any failure of the service swallowed.
void LogAnalyticsEvent(const std::string& name, bool trim = true);

// The same with parameters (the name is trimmed).
void LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& params);
