#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the crash trials compare: the preference store's rows as they are on disk, and the
// commits the game noted in its trace (--trace-prefs), replayed from the store as it was
// before the game started.
namespace CrashTrial {

// One stored value: its kind (0 int, 1 float, 2 text, as the store's "type" column) and the
// value, exactly (ints as 64-bit, floats as the double on disk).
struct Stored {
    int kind = 0;
    long long whole = 0;
    double real = 0;
    std::string text;
    bool operator==(const Stored&) const = default;
};
using State = std::map<std::string, Stored>;

std::string Describe(const Stored& v);
// The keys that differ between two states, as "key: a -> b" lines (for reports).
std::vector<std::string> Differences(const State& from, const State& to);

// Opens the store at path as the game would after a crash (recovering its WAL), runs
// PRAGMA integrity_check and reads every row. nullopt with the reason when it does not open
// or is not sound.
std::optional<State> ReadStore(const std::string& path, std::string* problem);

// One commit of the trace.
struct Commit {
    enum class End { Done, Failed, InFlight };
    long id = 0;
    bool deleteAll = false;
    std::vector<std::pair<std::string, std::optional<Stored>>> writes;
    End end = End::InFlight;
    // A failed commit whose values the store keeps and writes first with the next commit.
    bool kept = false;
};
// The trace's commits in order; nullopt with the reason when a line cannot be read (the
// last line may be cut short by the kill and is then dropped).
std::optional<std::vector<Commit>> ReadTrace(const std::string& path, std::string* problem);

State Apply(State s, const Commit& c);
// The commits as the store made them: the writes of failed commits that were kept go in
// front of the next commit's own (a deleteAll drops them); failed commits stay, as failed.
std::vector<Commit> WithKeptWrites(const std::vector<Commit>& commits);

}  // namespace CrashTrial
