/*
 * Runs the registered removal steps in the order they were added, then deletes every preference
 * key in one batch. A failure is collected as text and does not stop the rest, so one call removes
 * as much as it can.
 */
#include "state/DataErasure.h"

#include <utility>

#include "platform/services/Log.h"
#include "platform/services/PrefStore.h"
#include "platform/services/Services.h"

namespace {
struct NamedStep {
    std::string what;
    DataErasure::Step step;
};
// The list is built on first use, so a step can be added even during static initialisation.
std::vector<NamedStep>& Steps() {
    static std::vector<NamedStep> steps;
    return steps;
}
}  // namespace

void DataErasure::AddStep(std::string what, Step step) {
    Steps().push_back({std::move(what), std::move(step)});
}

void DataErasure::ClearSteps() {
    Steps().clear();
}

std::vector<std::string> DataErasure::EraseAll() {
    std::vector<std::string> problems;
    for (const auto& s : Steps()) {
        std::string problem;
        try {
            // A step that throws a standard exception counts as failed with its message, and the
            // steps after it still run.
            problem = s.step();
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (problem.empty())
            Debug::Log("Delete my data: " + s.what + " removed");
        else
            problems.push_back(s.what + ": " + problem);
    }
    // Every key goes in one commit: a kill half way leaves the old progress or none of it.
    PrefStore& prefs = Services::prefs();
    PrefBatch batch;
    for (const auto& [key, value] : prefs.All()) batch.DeleteKey(key);
    // An already empty store needs no commit and counts as removed.
    if (!batch.empty() && !prefs.Write(batch))
        problems.push_back("the saved progress could not be removed");
    else
        Debug::Log("Delete my data: the saved progress removed");
    for (const auto& p : problems) Debug::LogError("Delete my data: " + p);
    return problems;
}
