#pragma once
#include <memory>

#include "platform/services/WebRequest.h"

// One probe of the connectivity probe address (GameConfig connectivityProbeUrl), as the ad
// manager and the connectivity notice send it every second. It asks for the headers only, so
// a page of any size costs the same few hundred bytes; an answer at all, without an error
// status, means online.

// How a probe is sent: headers only, short timeouts, a small cap.
WebRequestOptions ConnectivityProbeOptions();
// The probe in flight, or nullptr when no probe address is set: then probing is off and
// nothing may be told about the connection, neither online nor offline.
std::shared_ptr<WebRequest> StartConnectivityProbe();
