#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services/PrefStore.h"
#include "platform/services/Services.h"

// A store over memory that notes each commit: a single setter is one commit of one key, a
// batch one commit of all its keys. Tests of paired writes check that the pair is one commit.
class CommitLog : public PrefStore {
public:
    using Keys = std::set<std::string>;
    std::vector<Keys> commits;

    // Takes the place of the game's store, holding what it holds, with no commit noted yet
    // (for a test that has set the scene up already).
    static CommitLog* Install() {
        auto log = std::make_unique<CommitLog>();
        PrefBatch copy;
        for (const auto& [key, value] : Services::prefs().All()) {
            if (const int* i = std::get_if<int>(&value)) copy.SetInt(key, *i);
            if (const float* f = std::get_if<float>(&value)) copy.SetFloat(key, *f);
            if (const std::string* t = std::get_if<std::string>(&value)) copy.SetString(key, *t);
        }
        log->inner_->Write(copy);
        CommitLog* raw = log.get();
        Services::SetPrefs(std::move(log));
        return raw;
    }

    // The commits that wrote key.
    std::vector<Keys> CommitsOf(const std::string& key) const {
        std::vector<Keys> out;
        for (const Keys& c : commits)
            if (c.count(key)) out.push_back(c);
        return out;
    }

    int GetInt(const std::string& k, int d) override { return inner_->GetInt(k, d); }
    float GetFloat(const std::string& k, float d) override { return inner_->GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) override {
        return inner_->GetString(k, d);
    }
    void SetInt(const std::string& k, int v) override { Note({k}), inner_->SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { Note({k}), inner_->SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override {
        Note({k}), inner_->SetString(k, v);
    }
    bool HasKey(const std::string& k) override { return inner_->HasKey(k); }
    void DeleteKey(const std::string& k) override { Note({k}), inner_->DeleteKey(k); }
    void DeleteAll() override { inner_->DeleteAll(); }
    bool Write(const PrefBatch& b) override {
        Keys keys;
        for (const auto& e : b.entries()) keys.insert(e.key);
        if (!keys.empty()) Note(keys);
        return inner_->Write(b);
    }
    void Save() override {}
    std::vector<std::pair<std::string, Value>> All() override { return inner_->All(); }
    std::optional<Value> Get(const std::string& k) override { return inner_->Get(k); }

private:
    void Note(Keys keys) { commits.push_back(std::move(keys)); }
    std::unique_ptr<PrefStore> inner_ = MakeMemoryPrefStore();
};
