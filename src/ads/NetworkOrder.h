#pragma once

namespace CoustomAdsScriptsByKZ {

// What the remote ad settings change in the component that orders the ad networks (the ad
// manager, on the same object as the settings downloader). The downloader owns this
// interface so that it never names the ad manager, which uses it.
class NetworkOrder {
public:
    virtual ~NetworkOrder() = default;
    // 1: mediation network first; anything else: second network first.
    virtual void ChangePriority(int chartBoostFirst) = 0;
};

}  // namespace CoustomAdsScriptsByKZ
