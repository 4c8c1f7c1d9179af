/*
 * Turns the two records of a trial, the store on disk and the game's trace, into values that can
 * be compared exactly. ReadStore yields a State and ReadTrace a list of commits; WithKeptWrites
 * moves kept writes to the commit that carried them, and Apply replays one commit on a State.
 * Differences and Describe put mismatches into words for the report.
 */
#include "crash/StoreState.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace CrashTrial {

std::string Describe(const Stored& v) {
    switch (v.kind) {
        case 0:
            return std::to_string(v.whole);
        case 1:
            return fmt::format("{}f", v.real);
        default:
            // Quoting tells the text "5" from the number 5. Invalid UTF-8 is replaced, where the
            // default handler would throw in the middle of a report.
            return nlohmann::json(v.text).dump(-1, ' ', false,
                                               nlohmann::json::error_handler_t::replace);
    }
}

std::vector<std::string> Differences(const State& from, const State& to) {
    std::vector<std::string> out;
    auto show = [](const State& s, const std::string& k) {
        auto it = s.find(k);
        return it == s.end() ? std::string("(unset)") : Describe(it->second);
    };
    std::map<std::string, bool> keys;
    for (const auto& [k, v] : from) keys[k] = true;
    for (const auto& [k, v] : to) keys[k] = true;
    for (const auto& [k, unused] : keys) {
        auto a = from.find(k), b = to.find(k);
        // A key present on one side only fails the first comparison, so no end iterator is
        // dereferenced. Kinds count too: int 1 and float 1 differ.
        const bool same =
            (a == from.end()) == (b == to.end()) && (a == from.end() || a->second == b->second);
        if (!same) out.push_back(k + ": " + show(from, k) + " -> " + show(to, k));
    }
    return out;
}

namespace {

std::string Text(sqlite3_stmt* s, int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    // The byte count is asked for after the text, so it measures the converted text and keeps
    // embedded zero bytes.
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, column))) : "";
}

std::optional<Stored> FromJson(const nlohmann::json& j) {
    // A null value stands for a deleted key, which Apply erases.
    if (j.is_null()) return std::nullopt;
    Stored v;
    if (j.contains("int")) {
        v.kind = 0;
        v.whole = j["int"].get<long long>();
    } else if (j.contains("float")) {
        v.kind = 1;
        v.real = j["float"].get<double>();
    } else {
        v.kind = 2;
        v.text = j["string"].get<std::string>();
    }
    return v;
}

}  // namespace

std::optional<State> ReadStore(const std::string& path, std::string* problem) {
    sqlite3* db = nullptr;
    auto fail = [&](const std::string& why) -> std::optional<State> {
        *problem = why + (db ? std::string(": ") + sqlite3_errmsg(db) : std::string());
        // The message belongs to the handle, so it is copied before the close. A failed open can
        // still leave a handle that needs closing.
        sqlite3_close(db);
        return std::nullopt;
    };
    // Without the create flag a missing file is an error and not a new empty store. Write access
    // lets SQLite recover the WAL.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return fail("the store does not open");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
        return fail("integrity_check cannot run");
    std::string verdict = sqlite3_step(st) == SQLITE_ROW ? Text(st, 0) : "(no answer)";
    sqlite3_finalize(st);
    if (verdict != "ok") return fail("integrity_check says " + verdict);
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        return fail("the table cannot be read");
    State s;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Stored v;
        v.kind = sqlite3_column_int(st, 1);
        if (v.kind == 0) v.whole = sqlite3_column_int64(st, 2);
        if (v.kind == 1) v.real = sqlite3_column_double(st, 2);
        if (v.kind == 2) v.text = Text(st, 2);
        s[Text(st, 0)] = v;
    }
    sqlite3_finalize(st);
    // The loop also ends on an error, and only SQLITE_DONE shows that every row was read. The
    // statement is finalized first, since sqlite3_close refuses while one is open.
    if (rc != SQLITE_DONE) return fail("reading the rows failed");
    sqlite3_close(db);
    return s;
}

std::optional<std::vector<Commit>> ReadTrace(const std::string& path, std::string* problem) {
    std::ifstream in(path);
    std::vector<Commit> commits;
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    for (size_t i = 0; i < lines.size(); ++i) {
        nlohmann::json j = nlohmann::json::parse(lines[i], nullptr, false);
        if (j.is_discarded()) {
            // If the lost line was an end line, its commit stays InFlight, and Judge then accepts
            // it as either made or not made.
            if (i + 1 == lines.size()) break;  // cut short by the kill
            *problem = fmt::format("trace line {} does not read: {}", i + 1, lines[i]);
            return std::nullopt;
        }
        if (j.contains("begin")) {
            Commit c;
            c.id = j["begin"].get<long>();
            c.deleteAll = j.value("deleteAll", false);
            if (j.contains("writes"))
                for (const auto& w : j["writes"])
                    c.writes.emplace_back(w[0].get<std::string>(), FromJson(w[1]));
            commits.push_back(std::move(c));
            continue;
        }
        const bool done = j.contains("done");
        const long id = done ? j["done"].get<long>() : j.value("failed", -1L);
        // An end line must match the newest commit, and that one must still be open. A line with
        // neither "done" nor "failed" gets id -1 and is normally refused here.
        if (commits.empty() || commits.back().id != id ||
            commits.back().end != Commit::End::InFlight) {
            *problem = fmt::format("trace line {} ends a commit that was not begun", i + 1);
            return std::nullopt;
        }
        commits.back().end = done ? Commit::End::Done : Commit::End::Failed;
        commits.back().kept = !done && j.value("kept", false);
    }
    return commits;
}

State Apply(State s, const Commit& c) {
    // Clearing comes before the writes, so a deleteAll that also writes coins leaves just coins.
    // Among writes to the same key the last wins.
    if (c.deleteAll) s.clear();
    for (const auto& [key, value] : c.writes) {
        if (value)
            s[key] = *value;
        else
            s.erase(key);
    }
    return s;
}

// If commit 1 fails with coins = 10 kept and commit 2 writes spins = 3, commit 2 comes out writing
// both. Had it written coins = 12, that would win, as its own writes come after the kept ones.
std::vector<Commit> WithKeptWrites(const std::vector<Commit>& commits) {
    std::vector<Commit> out;
    std::vector<std::pair<std::string, std::optional<Stored>>> kept;
    for (Commit c : commits) {
        if (c.deleteAll) kept.clear();
        if (c.end == Commit::End::Failed) {
            if (c.kept) kept.insert(kept.end(), c.writes.begin(), c.writes.end());
        } else {
            c.writes.insert(c.writes.begin(), kept.begin(), kept.end());
            // Only a finished commit settles the kept writes; after another failure they wait for
            // the next one.
            if (c.end == Commit::End::Done) kept.clear();
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace CrashTrial
