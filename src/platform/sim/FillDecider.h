#pragma once
#include <optional>

// Decides whether an ad request of a stand-in network gets an ad. A fill rate r fills
// exactly r of the requests, spread evenly (0.5 fills every second one), so runs repeat.
// A forced answer (the scripted "ad fill ... on|off") wins over the rate.
class FillDecider {
public:
    bool Next(double rate) {
        if (forced_) return *forced_;
        credit_ += rate;
        if (credit_ >= 1.0 - 1e-9) {
            credit_ -= 1.0;
            return true;
        }
        return false;
    }
    void Force(std::optional<bool> fill) { forced_ = fill; }
    std::optional<bool> forced() const { return forced_; }
    void Reset() {
        credit_ = 0.0;
        forced_.reset();
    }

private:
    double credit_ = 0.0;
    std::optional<bool> forced_;
};
