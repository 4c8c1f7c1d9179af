#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/services/PrefStore.h"

namespace {

nlohmann::json ValueJson(const std::optional<PrefValue>& value) {
    if (!value) return nullptr;
    if (const int* i = std::get_if<int>(&*value)) return {{"int", *i}};
    if (const float* f = std::get_if<float>(&*value)) return {{"float", *f}};
    return {{"string", std::get<std::string>(*value)}};
}

// Every write goes through Write, so each commit of the inner store has its pair of lines.
class TracingPrefStore : public PrefStore {
public:
    TracingPrefStore(std::unique_ptr<PrefStore> inner, int fd)
        : inner_(std::move(inner)), fd_(fd) {}
    ~TracingPrefStore() override { ::close(fd_); }

    int GetInt(const std::string& k, int d) override { return inner_->GetInt(k, d); }
    float GetFloat(const std::string& k, float d) override { return inner_->GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) override {
        return inner_->GetString(k, d);
    }
    void SetInt(const std::string& k, int v) override { Write(PrefBatch().SetInt(k, v)); }
    void SetFloat(const std::string& k, float v) override { Write(PrefBatch().SetFloat(k, v)); }
    void SetString(const std::string& k, const std::string& v) override {
        Write(PrefBatch().SetString(k, v));
    }
    bool HasKey(const std::string& k) override { return inner_->HasKey(k); }
    void DeleteKey(const std::string& k) override { Write(PrefBatch().DeleteKey(k)); }
    void DeleteAll() override {
        const long n = ++count_;
        Line({{"begin", n}, {"deleteAll", true}});
        inner_->DeleteAll();
        Line({{"done", n}});
    }
    bool Write(const PrefBatch& batch) override {
        if (batch.empty()) return inner_->Write(batch);  // no commit: nothing to note
        const long n = ++count_;
        nlohmann::json writes = nlohmann::json::array();
        for (const PrefBatch::Entry& e : batch.entries())
            writes.push_back(nlohmann::json::array({e.key, ValueJson(e.value)}));
        Line({{"begin", n}, {"writes", std::move(writes)}});
        const bool ok = inner_->Write(batch);
        Line({{ok ? "done" : "failed", n}});
        return ok;
    }
    void Save() override { inner_->Save(); }
    std::vector<std::pair<std::string, Value>> All() override { return inner_->All(); }
    std::optional<Value> Get(const std::string& k) override { return inner_->Get(k); }

private:
    // One write(2) per line on an O_APPEND file: nothing waits in a buffer of this process.
    void Line(const nlohmann::json& j) {
        std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        const char* p = text.data();
        size_t left = text.size();
        while (left > 0) {
            ssize_t n = ::write(fd_, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            p += n;
            left -= static_cast<size_t>(n);
        }
    }

    std::unique_ptr<PrefStore> inner_;
    int fd_;
    long count_ = 0;
};

}  // namespace

std::unique_ptr<PrefStore> TracePrefWrites(std::unique_ptr<PrefStore> inner,
                                           const std::string& tracePath, std::string* error) {
    int fd = ::open(tracePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open " + tracePath + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<TracingPrefStore>(std::move(inner), fd);
}
