/*
 * Keeps one installed query in an atomic pointer and calls it afresh on each read, so no answer is
 * cached.
 */
#include "platform/services/SystemPreferences.h"

#include <atomic>

namespace {
std::atomic<SystemPreferences::Query> reducedMotion{nullptr};
}  // namespace

void SystemPreferences::ReducedMotionQuery(Query query) {
    reducedMotion.store(query);
}

std::optional<bool> SystemPreferences::PrefersReducedMotion() {
    const Query query = reducedMotion.load();
    if (!query) return std::nullopt;
    return query();
}
