#include "app/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace {
bool ParseLong(const std::string& s, long long& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string CommandLine::Usage() {
    return "usage: popstack [--headless] [--data-dir DIR] [--config FILE] [--script FILE] "
           "[--seed N] [--window WxH] [--frames N] [--open-notification ID] [--help]\n"
           "       popstack [--data-dir DIR] prefs list | get KEY\n"
           "       popstack [--data-dir DIR] notifications list\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string* error) {
    CommandLine c;
    auto fail = [&](const std::string& m) -> std::optional<CommandLine> {
        if (error) *error = m;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) return fail("--data-dir needs a directory");
        } else if (a == "--config") {
            if (!value(c.configFile)) return fail("--config needs a file");
        } else if (a == "--script") {
            if (!value(c.scriptFile)) return fail("--script needs a file");
        } else if (a == "--seed") {
            std::string v;
            long long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < 0)
                return fail("--seed needs a whole number of 0 or more");
            c.seed = (unsigned long long)n;
        } else if (a == "--frames") {
            std::string v;
            long long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < 1)
                return fail("--frames needs a whole number of 1 or more");
            c.frames = (long)n;
        } else if (a == "--window") {
            std::string v;
            if (!value(v)) return fail("--window needs a size such as 540x960");
            auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) ||
                !ParseLong(v.substr(x + 1), h) || w < 100 || h < 100 || w > 8000 || h > 8000)
                return fail("--window needs a size such as 540x960 (each side 100 to 8000)");
            c.windowWidth = (int)w;
            c.windowHeight = (int)h;
        } else if (a == "--open-notification") {
            std::string v;
            long long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < INT32_MIN || n > INT32_MAX)
                return fail("--open-notification needs a notification identifier (a whole number)");
            c.openNotification = (int)n;
        } else if (a == "notifications") {
            if (i + 1 >= args.size() || args[i + 1] != "list")
                return fail("notifications needs 'list'");
            ++i;
            c.notificationsCommand = "list";
            if (i + 1 < args.size())
                return fail("unexpected argument after the notifications command: '" + args[i + 1] +
                            "'");
        } else if (a == "prefs") {
            if (i + 1 >= args.size()) return fail("prefs needs 'list' or 'get KEY'");
            std::string sub = args[++i];
            if (sub == "list") {
                c.prefsCommand = {"list"};
            } else if (sub == "get") {
                if (i + 1 >= args.size()) return fail("prefs get needs a KEY");
                c.prefsCommand = {"get", args[++i]};
            } else {
                return fail("prefs needs 'list' or 'get KEY', not '" + sub + "'");
            }
            if (i + 1 < args.size())
                return fail("unexpected argument after the prefs command: '" + args[i + 1] + "'");
        } else {
            return fail("unknown option: '" + a + "'");
        }
    }
    return c;
}
