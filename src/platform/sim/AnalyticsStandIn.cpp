/*
 * Imitates the analytics service behind AnalyticsSdk: events go to a JSON-lines file and a short
 * in-memory history, and dependency checks finish on threads of their own. The service object
 * holds no data; it and the AnalyticsStandIn controls share one SdkState, whose mutex guards each
 * access. A check records its outcome when started, waits while checks are held, then calls its
 * completion with the mutex released. Joining must also happen without the mutex, because the
 * workers need it to finish.
 */
#include "platform/sim/AnalyticsStandIn.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/services/Application.h"
#include "platform/services/BackgroundThread.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace {

// State shared by the service, its worker threads and the test controls. The mutex guards every
// field, and `released` is the signal that `hold` may have changed. Finished threads stay in
// `checks` until JoinAll collects them.
struct SdkState {
    std::mutex mutex;
    std::condition_variable released;
    std::vector<BackgroundThread> checks;
    std::deque<AnalyticsEvent> recent;
    DependencyStatus outcome = DependencyStatus::Available;
    bool hold = false;
    bool failEvents = false;
    bool collection = true;
    bool writeFailing = false;  // the last write failed (its error is logged once)

    // The workers keep a reference to this object, so they must end before its members are
    // destroyed.
    ~SdkState() { JoinAll(); }

    // Releases held checks and joins them until none is left. It repeats because a completion may
    // start another check while its own thread is being joined. Call it without the mutex, which
    // it takes itself.
    void JoinAll() {
        for (;;) {
            std::vector<BackgroundThread> pending;
            {
                // Taking the threads out under the lock lets the joins below run without it; a
                // worker that needs the mutex could otherwise never end.
                std::lock_guard<std::mutex> lock(mutex);
                hold = false;
                pending.swap(checks);
            }
            released.notify_all();
            if (pending.empty()) return;
            for (auto& t : pending)
                if (t.joinable()) t.join();
        }
    }
};

SdkState& State() {
    static SdkState state;
    return state;
}

// Integers stay integers and strings stay strings in the JSON. When two parameters share a name,
// the later one replaces the earlier.
nlohmann::json ToJson(const AnalyticsEvent& e) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : e.params) {
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    return {{"name", e.name}, {"params", params}, {"time", e.time}};
}

// Appends the event's line to the data directory's event file. Called under the lock so
// lines from different threads never interleave.
void Append(SdkState& s, const AnalyticsEvent& e) {
    namespace fs = std::filesystem;
    const std::string dir = Application::persistentDataPath();
    const std::string path = dir + "/analytics.jsonl";
    // A failure to create the directory is not reported here; it shows up as a failed open or
    // write below.
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::ofstream out(path, std::ios::app);
    if (out) out << ToJson(e).dump() << '\n';
    // Flushing now brings a write error to light before the check below, and puts the line in the
    // file at once.
    if (out) out.flush();
    if (!out) {
        if (!s.writeFailing) Debug::LogError("Could not write the analytics event to " + path);
        s.writeFailing = true;
        return;
    }
    // A success arms the error message again, so each run of failed writes logs one error.
    s.writeFailing = false;
}

}  // namespace

namespace {
// The service the game calls through AnalyticsSdk.
class StandInService final : public AnalyticsService {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    bool analyticsCollectionEnabled() override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override;
};
}  // namespace

AnalyticsService& AnalyticsStandIn::service() {
    static StandInService service;
    return service;
}

void StandInService::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> completion) {
    SdkState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The outcome is fixed when the check starts; a later SetDependencyOutcome leaves this check
    // as it is, even while it is held.
    const DependencyStatus outcome = s.outcome;
    s.checks.emplace_back([&s, outcome, completion = std::move(completion)] {
        {
            // This lock ends with its block, before the completion runs, so the completion may
            // itself log events or start another check.
            std::unique_lock<std::mutex> wait(s.mutex);
            s.released.wait(wait, [&s] { return !s.hold; });
        }
        if (!completion) return;
        try {
            completion(outcome);
        } catch (const std::exception& e) {
            // An exception that left the thread's function would end the whole process.
            Debug::LogError(std::string("An analytics dependency completion failed: ") + e.what());
        } catch (...) {
            Debug::LogError("An analytics dependency completion failed");
        }
    });
}

// Also leaves holding switched off, so a test that wants later checks held must call HoldChecks
// again.
void AnalyticsStandIn::WaitForPendingForTests() {
    State().JoinAll();
}

void StandInService::SetAnalyticsCollectionEnabled(bool enabled) {
    SdkState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.collection = enabled;
}

bool StandInService::analyticsCollectionEnabled() {
    SdkState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.collection;
}

void StandInService::LogEvent(const std::string& name,
                              const std::vector<AnalyticsParameter>& params) {
    SdkState& s = State();
    // The time is read before waiting for the lock, so events from different threads may be stored
    // in a slightly different order than their times.
    const double now = Services::clock().UnixSeconds();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Checked before the collection switch, so a failing service throws even while collection is
    // off.
    if (s.failEvents) throw std::runtime_error("the analytics service is unavailable");
    if (!s.collection) return;
    AnalyticsEvent e{name, params, now};
    Append(s, e);
    // The event is remembered even when writing it failed. With 256 kept, the 257th pushes out the
    // first.
    s.recent.push_back(std::move(e));
    while (s.recent.size() > AnalyticsStandIn::kRecentEvents) s.recent.pop_front();
}

std::vector<AnalyticsEvent> AnalyticsStandIn::RecentEvents() {
    SdkState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.recent.begin(), s.recent.end()};
}

void AnalyticsStandIn::SetDependencyOutcome(DependencyStatus status) {
    SdkState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.outcome = status;
}

void AnalyticsStandIn::HoldChecks(bool hold) {
    SdkState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.hold = hold;
    }
    // Waking the workers is harmless when `hold` was set to true: each one tests the flag again
    // and goes back to waiting.
    s.released.notify_all();
}

void AnalyticsStandIn::FailEvents(bool fail) {
    SdkState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.failEvents = fail;
}

void AnalyticsStandIn::ResetForTests() {
    SdkState& s = State();
    // Must come before the lock below, since JoinAll takes the same mutex. Lines already written
    // to the event file stay there.
    s.JoinAll();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.recent.clear();
    s.outcome = DependencyStatus::Available;
    s.hold = false;
    s.failEvents = false;
    s.collection = true;
    s.writeFailing = false;
}
