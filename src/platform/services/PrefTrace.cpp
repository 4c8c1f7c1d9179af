#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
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
    TracingPrefStore(std::unique_ptr<PrefStore> inner, int fd, std::string path)
        : inner_(std::move(inner)), fd_(fd), path_(std::move(path)) {}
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
        // A failed commit's values wait in the store for the next commit, which writes them
        // first: "kept" tells the reader of the trace to carry them over.
        const long n = ++count_;
        nlohmann::json writes = nlohmann::json::array();
        for (const PrefBatch::Entry& e : batch.entries())
            writes.push_back(nlohmann::json::array({e.key, ValueJson(e.value)}));
        Line({{"begin", n}, {"writes", std::move(writes)}});
        const bool ok = inner_->Write(batch);
        if (ok)
            Line({{"done", n}});
        else
            Line({{"failed", n}, {"kept", !batch.dropIfUnsaved()}});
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
            if (n <= 0) return WriteFailed(n < 0 ? std::strerror(errno) : "nothing written");
            p += n;
            left -= static_cast<size_t>(n);
        }
    }

    // Once: a trace that misses lines misleads whoever reads it, so it says where it ends.
    void WriteFailed(const char* why) {
        if (broken_) return;
        broken_ = true;
        Debug::LogError(fmt::format(
            "The preference trace {} cannot be written ({}); it misses the commits from here on",
            path_, why));
    }

    std::unique_ptr<PrefStore> inner_;
    int fd_;
    std::string path_;
    long count_ = 0;
    bool broken_ = false;
};

}  // namespace

std::unique_ptr<PrefStore> TracePrefWrites(std::unique_ptr<PrefStore> inner,
                                           const std::string& tracePath, std::string* error) {
    // Not blocking: a FIFO with no reader fails at once instead of holding the start.
    int fd =
        ::open(tracePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open " + tracePath + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error) *error = "cannot write " + tracePath + ": not a regular file";
        return nullptr;
    }
    return std::make_unique<TracingPrefStore>(std::move(inner), fd, tracePath);
}
