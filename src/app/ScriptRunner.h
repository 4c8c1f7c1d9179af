#pragma once
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Plays a script against the running game with virtual time, one command a line:
//   wait SECONDS | click TARGET | press TARGET | slide TARGET | release | key NAME
//   clock +SECONDS | clock ISO | expect scene NAME | expect pref KEY VALUE
//   expect text TARGET TEXT | expect active TARGET true|false | dump [FILE]
//   screenshot FILE.png
// '#' starts a comment. Words with spaces go in double quotes.
class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::vector<std::string> words;       // words[0] is the verb
        std::string rest(size_t from) const;  // words from `from` joined by spaces
    };
    struct Host {
        std::function<void()> frame;  // one frame of 1/60 s
        std::function<bool(const std::string& path, std::string* error)> screenshot;
    };
    // A command added by a feature (ads, notifications): returns false and sets the
    // message when an expectation fails; throws std::runtime_error for a malformed line.
    using Extension = std::function<bool(const Command&, ScriptRunner&, std::string* failure)>;
    static void AddCommand(const std::string& verb, Extension e);
    // "expect WHAT ..." added by a feature.
    static void AddExpectation(const std::string& what, Extension e);

    static std::optional<std::vector<Command>> Parse(const std::string& text, std::string* error);

    ScriptRunner(Host host, std::ostream& out, std::ostream& err)
        : host_(std::move(host)), out_(out), err_(err) {}
    // Runs every command; returns the number of failed expectations and commands.
    int Run(const std::vector<Command>& commands);
    void Frames(int n);

private:
    bool Execute(const Command& c, std::string* failure);
    bool PointerTo(const std::string& target, bool held, std::string* failure);

    Host host_;
    std::ostream& out_;
    std::ostream& err_;
};
