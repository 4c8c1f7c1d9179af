/*
 * Builds a batch's entry list: each setter appends and returns the batch so calls chain, and
 * nothing is merged, so a key set twice keeps both entries in call order.
 */
#include <utility>

#include "platform/services/PrefStore.h"

PrefBatch& PrefBatch::SetInt(std::string key, int value) {
    entries_.push_back({std::move(key), PrefValue(value)});
    return *this;
}
PrefBatch& PrefBatch::SetFloat(std::string key, float value) {
    entries_.push_back({std::move(key), PrefValue(value)});
    return *this;
}
PrefBatch& PrefBatch::SetString(std::string key, std::string value) {
    entries_.push_back({std::move(key), PrefValue(std::move(value))});
    return *this;
}
PrefBatch& PrefBatch::DeleteKey(std::string key) {
    entries_.push_back({std::move(key), std::nullopt});
    return *this;
}
// A delete counts as well as a write.
bool PrefBatch::Touches(const std::string& key) const {
    for (const Entry& e : entries_)
        if (e.key == key) return true;
    return false;
}
