/*
 * Keeps preferences in a map in memory, so they are gone once the store is destroyed. Each key
 * holds one value of one type, and setting it again replaces both. The typed getters share Read,
 * while Get and All hand back the value with whatever type it has. Nothing here locks.
 */
#include <map>

#include "platform/services/PrefStore.h"

namespace {

class MemoryPrefStore : public PrefStore {
public:
    int GetInt(const std::string& key, int defaultValue) override {
        return Read<int>(key, defaultValue);
    }
    float GetFloat(const std::string& key, float defaultValue) override {
        return Read<float>(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        return Read<std::string>(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    bool HasKey(const std::string& key) override { return values_.count(key) > 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    bool Write(const PrefBatch& batch) override {
        // Entries apply in order, so the last one for a key wins; an entry without a value deletes
        // its key.
        for (const PrefBatch::Entry& e : batch.entries()) {
            if (e.value)
                values_[e.key] = *e.value;
            else
                values_.erase(e.key);
        }
        return true;
    }
    // Changes are already in the map, so there is nothing to flush.
    void Save() override {}
    std::vector<std::pair<std::string, Value>> All() override {
        // The map makes this list sorted by key.
        return {values_.begin(), values_.end()};
    }
    std::optional<Value> Get(const std::string& key) override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }

private:
    template <class T>
    T Read(const std::string& key, const T& defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        // Types are not converted: after SetInt("volume", 3), GetFloat("volume", 0.5f) returns
        // 0.5, as if the key were missing, though HasKey says true.
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : defaultValue;
    }

    std::map<std::string, Value> values_;
};

}  // namespace

std::unique_ptr<PrefStore> MakeMemoryPrefStore() {
    return std::make_unique<MemoryPrefStore>();
}
