#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using PrefValue = std::variant<int, float, std::string>;

// Several writes that reach the disk together: after a crash either every one of them is
// stored or none is. A purchase (the owned flag and the coins) or a claim (the gift flag and
// the coins) goes in one batch, so a kill between the two can never leave one without the
// other. Entries apply in order; a later entry for a key replaces an earlier one.
class PrefBatch {
public:
    struct Entry {
        std::string key;
        std::optional<PrefValue> value;  // nullopt: delete the key
    };
    PrefBatch& SetInt(std::string key, int value);
    PrefBatch& SetFloat(std::string key, float value);
    PrefBatch& SetString(std::string key, std::string value);
    PrefBatch& DeleteKey(std::string key);
    // Whether any entry writes or deletes key.
    bool Touches(const std::string& key) const;
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    // A spend that its caller refuses when it cannot be saved (a purchase): when its commit
    // fails, nothing of it is kept for the next commit, so the refusal holds.
    PrefBatch& DropIfUnsaved() {
        dropIfUnsaved_ = true;
        return *this;
    }
    bool dropIfUnsaved() const { return dropIfUnsaved_; }

private:
    std::vector<Entry> entries_;
    bool dropIfUnsaved_ = false;
};

// The preference store: int, float and string values by key. One key holds one type;
// reading it as another type returns the default. Every write is durable when the setter
// returns (the SQLite backend commits each one).
//
// A stored whole number beyond the 32-bit range (put there by another program or an older
// build) reads as the nearest bound and is logged once; the stored value itself is left as
// it is, never rewritten by a read.
class PrefStore {
public:
    using Value = PrefValue;
    virtual ~PrefStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every write of the batch in one transaction, durable when this returns true. False
    // (with one error line in the log) when the commit failed and nothing of it was stored:
    // its values are then kept (reads see them) and written again, before the next batch's
    // own, with the next commit, unless the batch is DropIfUnsaved. Setters are one-key
    // batches.
    virtual bool Write(const PrefBatch& batch) = 0;
    // Everything is already on disk, or kept for the next commit (logged here when some
    // values are still not stored); kept for callers that ask for it.
    virtual void Save() = 0;
    // Every key with its value, sorted by key.
    virtual std::vector<std::pair<std::string, Value>> All() = 0;
    virtual std::optional<Value> Get(const std::string& key) = 0;
};

// In-memory backend for tests.
std::unique_ptr<PrefStore> MakeMemoryPrefStore();

// SQLite backend (WAL mode). A database that SQLite reads and finds damaged (not a database,
// or corrupt) is moved aside (renamed with a ".corrupt-<time>" suffix, never deleted), an
// error line is logged, and a fresh store starts. One that cannot be opened for any other
// reason (held locked by another program, an I/O error, a full disk, a read-only file) is
// kept as it is and the game plays on with a store in memory, saying so in the log; so it
// does when no fresh store can be made.
std::unique_ptr<PrefStore> OpenSqlitePrefStore(const std::string& path);
// The commits that failed in SQLite stores of this process (a scripted run that met one
// exits 1).
long FailedPrefCommits();

// Wraps a store so that every write it commits is noted in the file at tracePath, one JSON
// line before the commit ({"begin": n, "writes": [[key, value-or-null], ...]}) and one after
// it ({"done": n}, or {"failed": n, "kept": true|false}: whether the store keeps its values
// for the next commit, which then writes them first). The lines are written straight to the
// file, unbuffered, so a process killed at any moment leaves every finished commit noted;
// the crash trials read it to know what must have survived. nullptr when the file cannot be
// opened or is not a regular file (a FIFO, a device or a directory).
std::unique_ptr<PrefStore> TracePrefWrites(std::unique_ptr<PrefStore> inner,
                                           const std::string& tracePath, std::string* error);

// For command-line tools: opens the store as it is, never moving a damaged one aside (only
// the game does that). `readOnly` opens an existing file without writing to it; otherwise the
// store is created when missing. Waits for a game holding the store (busy timeout). nullptr
// when it cannot be used, with the reason and whether the file itself is damaged.
struct PrefOpenError {
    bool damaged = false;
    std::string message;
};
std::unique_ptr<PrefStore> OpenSqlitePrefStoreAsIs(const std::string& path, bool readOnly,
                                                   PrefOpenError& error);
