#pragma once
#include <memory>
#include <string>

#include "platform/services/PrefStore.h"
#include "platform/services/Services.h"

// A store over memory whose commits can be made to fail, as a full disk, a store held
// locked past its timeout or a trigger that aborts writes make them fail: a refused batch
// stores nothing and Write returns false. Single setters are never refused.
class RefusingStore : public PrefStore {
public:
    // Batches that write this key are refused; empty: every batch is.
    std::string refuseKey;
    bool refusing = false;
    int refused = 0;

    // Takes the place of the game's store, holding what it holds.
    static RefusingStore* Install() {
        auto store = std::make_unique<RefusingStore>();
        PrefBatch copy;
        for (const auto& [key, value] : Services::prefs().All()) {
            if (const int* i = std::get_if<int>(&value)) copy.SetInt(key, *i);
            if (const float* f = std::get_if<float>(&value)) copy.SetFloat(key, *f);
            if (const std::string* t = std::get_if<std::string>(&value)) copy.SetString(key, *t);
        }
        store->inner_->Write(copy);
        RefusingStore* raw = store.get();
        Services::SetPrefs(std::move(store));
        return raw;
    }

    int GetInt(const std::string& k, int d) override { return inner_->GetInt(k, d); }
    float GetFloat(const std::string& k, float d) override { return inner_->GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) override {
        return inner_->GetString(k, d);
    }
    void SetInt(const std::string& k, int v) override { inner_->SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { inner_->SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { inner_->SetString(k, v); }
    bool HasKey(const std::string& k) override { return inner_->HasKey(k); }
    void DeleteKey(const std::string& k) override { inner_->DeleteKey(k); }
    void DeleteAll() override { inner_->DeleteAll(); }
    bool Write(const PrefBatch& b) override {
        if (refusing && (refuseKey.empty() || b.Touches(refuseKey))) {
            ++refused;
            return false;
        }
        return inner_->Write(b);
    }
    void Save() override {}
    std::vector<std::pair<std::string, Value>> All() override { return inner_->All(); }
    std::optional<Value> Get(const std::string& k) override { return inner_->Get(k); }

private:
    std::unique_ptr<PrefStore> inner_ = MakeMemoryPrefStore();
};
