/*
 * Keeps the program's identity, data directory, browser opener and quit flag in one shared state
 * object, built on first use. OpenURL passes an address through BrowserAddress and gives the
 * rebuilt form to the installed opener, or to LaunchBrowser when none is set. Quit only raises a
 * flag, which quitRequested reports until ResetQuit clears it.
 */
#include "platform/services/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/services/BackgroundThread.h"
#include "platform/services/Log.h"
#include "platform/services/WebAddress.h"

extern char** environ;

namespace {

struct AppState {
    std::string identifier = "org.popstack.game";
    std::string dataPath;
    Application::UrlOpener opener;
    // Atomic, so a thread other than the one polling it may raise it; the other fields have no
    // lock.
    std::atomic<bool> quit{false};
};

AppState& State() {
    static AppState state;
    return state;
}

#ifdef __EMSCRIPTEN__
// The page has no programs to start: the browser build sets its own opener (a new tab).
bool LaunchBrowser(const std::string& url) {
    Debug::LogError("No opener for " + url);
    return false;
}
#else
// Hands the address to the desktop's opener as one argument (no shell) and reaps it in the
// background so the game does not wait for the browser.
bool LaunchBrowser(const std::string& url) {
    // posix_spawnp takes pointers to non-const char, hence the local string copies.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // The spawn call returns the error number itself, so rc goes to strerror rather than errno.
    if (rc != 0) {
        Debug::LogError("Could not start " + program + ": " + std::strerror(rc));
        return false;
    }
    // pid is captured by value because this function may return before the wait ends.
    BackgroundThread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#endif

std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts: /data gives /data/popstack, while data falls through
    // to HOME.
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
    std::string why;
    std::optional<std::string> address = BrowserAddress(url, &why);
    if (!address) {
        Debug::LogError("Refused to open " + AddressForLog(url) + ": " + why);
        return false;
    }
    Debug::Log("Opening " + AddressForLog(*address));
    const UrlOpener& opener = State().opener;
    return opener ? opener(*address) : LaunchBrowser(*address);
}

void Application::SetUrlOpener(UrlOpener opener) {
    State().opener = std::move(opener);
}

std::string Application::persistentDataPath() {
    AppState& s = State();
    // The default is worked out once and kept, so later changes to the environment have no effect
    // on it.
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
