#include "platform/services/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/services/Log.h"

extern char** environ;

namespace {

struct AppState {
    std::string identifier = "org.popstack.game";
    std::string dataPath;
    Application::UrlOpener opener;
    std::atomic<bool> quit{false};
};

AppState& State() {
    static AppState state;
    return state;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Hands the address to the desktop's opener as one argument (no shell) and reaps it in the
// background so the game does not wait for the browser.
bool LaunchBrowser(const std::string& url) {
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Debug::LogError("Could not start " + program + ": " + std::strerror(rc));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/popstack";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/popstack";
    return ".local/share/popstack";
}

}  // namespace

std::string Application::identifier() {
    return State().identifier;
}
std::string Application::productName() {
    return "PopStack";
}
std::string Application::version() {
    return "1.0";
}
void Application::identifier(const std::string& id) {
    State().identifier = id;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogError("Refused to open \"" + url + "\": only http and https addresses open");
        return false;
    }
    Debug::Log("Opening " + url);
    const UrlOpener& opener = State().opener;
    return opener ? opener(url) : LaunchBrowser(url);
}

void Application::SetUrlOpener(UrlOpener opener) {
    State().opener = std::move(opener);
}

std::string Application::persistentDataPath() {
    AppState& s = State();
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    return s.dataPath;
}

void Application::persistentDataPath(const std::string& dir) {
    State().dataPath = dir;
}

void Application::Quit() {
    State().quit = true;
}
bool Application::quitRequested() {
    return State().quit;
}
void Application::ResetQuit() {
    State().quit = false;
}

bool IsWebAddress(const std::string& url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    const size_t sep = url.find("://");
    if (sep == std::string::npos) return false;
    std::string_view scheme(url.data(), sep);
    if (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https")) return false;

    std::string_view rest(url);
    rest.remove_prefix(sep + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(1, close - 1);
    } else if (size_t colon = host.rfind(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    return !host.empty();
}
