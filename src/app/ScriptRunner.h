#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeindex>
#include <vector>

// Plays a script against the running game with virtual time, one command a line ('#' starts
// a comment, words with spaces go in double quotes). Every command, and every "expect WHAT",
// is one entry of a table: its verb, a check of its words made when the script is read, what
// it does when it runs, and its usage lines. Usage() lists the table; the built-in commands
// are in the table from the start, features add theirs with AddCommand / AddExpectation.
class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::vector<std::string> words;       // words[0] is the verb
        std::string rest(size_t from) const;  // words from `from` joined by spaces
        size_t argc() const { return words.size() - 1; }
    };
    struct Host {
        std::function<void()> frame;  // one frame of 1/60 s
        std::function<bool(const std::string& path, std::string* error)> screenshot;
    };
    // Runs a command: returns false and sets the message when an expectation fails; may
    // throw std::runtime_error for a malformed line.
    using Extension = std::function<bool(const Command&, ScriptRunner&, std::string* failure)>;
    // Checks a line's words when the script is read: "" when it is well formed, else what
    // the line needs.
    using Check = std::function<std::string(const Command&)>;
    struct Form {
        std::string syntax;   // "click X Y"
        std::string meaning;  // "pointer down and up at a design point"
    };
    struct Verb {
        std::string name;
        std::vector<Form> usage;
        Check check;  // empty: any words are taken
        Extension run;
    };

    // Adds a command, or replaces the one of the same name in its place.
    static void AddCommand(Verb verb);
    // Adds "expect NAME ..."; its check and run see the whole line ("expect" is words[0]).
    static void AddExpectation(Verb what);
    // A command whose words are only checked when it runs (kept for older callers).
    static void AddCommand(const std::string& verb, Extension e);
    static void AddExpectation(const std::string& what, Extension e);
    // Takes a command out of the table (tests that add their own).
    static void RemoveCommand(const std::string& verb);
    // One line per form, syntax padded to a column, the expectations under "expect".
    static std::string Usage();

    static std::optional<std::vector<Command>> Parse(const std::string& text, std::string* error);

    ScriptRunner(Host host, std::ostream& out, std::ostream& err)
        : host_(std::move(host)), out_(out), err_(err) {}
    // Runs every command; returns the number of failed expectations and commands.
    int Run(const std::vector<Command>& commands);
    void Frames(int64_t n);
    std::ostream& out() { return out_; }
    const Host& host() const { return host_; }
    // What a command keeps from one line to the next for the length of this run (the
    // pointer's state, say): made on first use.
    template <class T>
    T& State() {
        auto& slot = state_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    bool Execute(const Command& c, std::string* failure);
    std::map<std::type_index, std::shared_ptr<void>> state_;

    Host host_;
    std::ostream& out_;
    std::ostream& err_;
};

// The built-in commands, added to the table when it is first used.
void RegisterBuiltInScriptCommands();
// "expect WHAT ..." over the expectation table, and "expect scene|pref|text|active";
// called by RegisterBuiltInScriptCommands.
void RegisterExpectCommand();
void RegisterBuiltInExpectations();
// click, press, slide and release; called by RegisterBuiltInScriptCommands.
void RegisterPointerScriptCommands();
