#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A loopback HTTP server for the ad tests. Each path answers with a fixed status and body;
// Paths starting with "/slow" hold their answer until Release() (or a bound, so a failing test
// still ends); an answer may also come after a fixed delay. Every request is counted per path.
class AdsLoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
    };

    AdsLoopbackServer() {
        for (const char* v :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            ::unsetenv(v);
        }
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Answer answer;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ++hits_[req.path];
                hit_.notify_all();
                auto it = answers_.find(req.path);
                if (it == answers_.end()) {
                    res.status = 404;
                    return;
                }
                answer = it->second;
                if (req.path.rfind("/slow", 0) == 0) {
                    int seen = releases_;
                    released_.wait_for(lock, std::chrono::milliseconds(1500),
                                       [&] { return releases_ != seen; });
                }
            }
            if (answer.delay.count() > 0) std::this_thread::sleep_for(answer.delay);
            res.status = answer.status;
            res.set_content(answer.body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the server runs would be lost and leave join() waiting for ever.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AdsLoopbackServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    AdsLoopbackServer(const AdsLoopbackServer&) = delete;
    AdsLoopbackServer& operator=(const AdsLoopbackServer&) = delete;

    void Serve(const std::string& path, int status, std::string body,
               std::chrono::milliseconds delay = {}) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = Answer{status, std::move(body), delay};
    }
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_[path];
    }
    // Waits (up to a bound) until `path` has been asked for `n` times, letting `pump` run
    // the client meanwhile. Returns whether it was.
    template <class Pump>
    bool WaitForHits(const std::string& path, int n, Pump pump) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < until) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                if (hit_.wait_for(lock, std::chrono::milliseconds(5),
                                  [&] { return hits_[path] >= n; })) {
                    return true;
                }
            }
            pump();
        }
        return false;
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++releases_;
        }
        released_.notify_all();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::condition_variable hit_;
    int releases_ = 0;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
};
