#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The preference store: int, float and string values by key. One key holds one type;
// reading it as another type returns the default. Every write is durable when the setter
// returns (the SQLite backend commits each one).
class PrefStore {
public:
    using Value = std::variant<int, float, std::string>;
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
    // Everything is already on disk; kept for callers that ask for it.
    virtual void Save() = 0;
    // Every key with its value, sorted by key.
    virtual std::vector<std::pair<std::string, Value>> All() = 0;
    virtual std::optional<Value> Get(const std::string& key) = 0;
};

// In-memory backend for tests.
std::unique_ptr<PrefStore> MakeMemoryPrefStore();

// SQLite backend (WAL mode). A database that cannot be opened or is corrupt is moved aside
// (renamed with a ".corrupt-<time>" suffix, never deleted), an error line is logged, and a
// fresh store starts. When even that fails, the store falls back to memory and logs it.
std::unique_ptr<PrefStore> OpenSqlitePrefStore(const std::string& path);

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
