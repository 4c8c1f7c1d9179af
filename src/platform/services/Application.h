#pragma once
#include <functional>
#include <string>

// The application: identity and opening web pages.
class Application {
public:
    static std::string identifier();                // "org.popstack.game"
    static std::string productName();               // "PopStack"
    static std::string version();                   // "1.0"
    static void identifier(const std::string& id);  // tests only

    // Opens an http or https address in the system browser, without a shell: the address as
    // BrowserAddress rebuilds it (WebAddress.h). Anything it refuses is refused here with an
    // error line. Returns whether it was handed to the browser.
    static bool OpenURL(const std::string& url);
    // Replaces the browser launcher (tests, headless runs record instead of launching).
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);

    // The data directory (preference store, log, analytics).
    static std::string persistentDataPath();
    static void persistentDataPath(const std::string& dir);

    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
};
