/*
 * Saves the whole preference store to a JSON file and puts such a file back. RunProgressCommand
 * picks the data directory and calls Export or Import. Export turns the stored values into text
 * with ExportText, which tags each one with its type through Entry; Import runs the text through
 * ReadExport and ReadEntry, which undo that and check every member. Import opens the store only
 * after the file has passed as a whole. Status 2 means a refused file, status 1 a store or target
 * that could not be read or written.
 */
#include "app/ProgressCommand.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/Utf8.h"
#include "platform/services/Application.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr int kFormat = 1;

// Gives two lowercase digits for a byte, the high half first: 0xC3 splits into 12 and 3 and
// becomes "c3". The loop variable is unsigned because a negative char would index outside the
// digits.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Undoes Hex, and takes capitals too: "C3" gives 12 * 16 + 3 = 195. An odd length is refused
// first, so hex[i + 1] stays inside the text. Empty text gives empty bytes.
std::optional<std::string> FromHex(const std::string& hex) {
    if (hex.size() % 2) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
    }
    return out;
}

// The member name keeps the stored type, which a bare JSON number could not: import has to write
// an int back as an int and a float as a float. Text that is not UTF-8 goes out as hex because
// dump() would throw on it.
nlohmann::json Entry(const PrefValue& v) {
    if (auto* i = std::get_if<int>(&v)) return {{"int", *i}};
    // JSON has no NaN or infinity; dump() would write null, which ReadEntry refuses. A finite
    // float widens to double exactly, so it comes back from the file as the same float.
    if (auto* f = std::get_if<float>(&v)) {
        // The game reads a stored infinity as the largest float; the export says the same.
        float x = std::isnan(*f) ? 0.0f : std::clamp(*f, -FLT_MAX, FLT_MAX);
        return {{"float", x}};
    }
    const auto& s = std::get<std::string>(v);
    if (IsValidUtf8(s)) return {{"string", s}};
    return {{"bytes", Hex(s)}};
}

// One entry's value, or why it cannot be one. Never quotes the file.
std::optional<PrefValue> ReadEntry(const nlohmann::json& e, std::string& why) {
    if (!e.is_object() || e.size() != 1) {
        why = "is not one of {\"int\": N}, {\"float\": X}, {\"string\": TEXT}, {\"bytes\": HEX}";
        return std::nullopt;
    }
    // Read through an iterator into `e` itself: a binding to `*e.items().begin()` would
    // outlive the temporary range it points into.
    const auto entry = e.begin();
    const std::string& type = entry.key();
    const nlohmann::json& value = entry.value();
    if (type == "int") {
        if (value.is_number_integer()) {
            // An unsigned number above LLONG_MAX would wrap in the signed read:
            // 18446744073709551615 would turn into -1 and pass the range check. Setting n to
            // LLONG_MAX makes the check refuse it.
            auto n = value.get<long long>();
            if (value.is_number_unsigned() && value.get<unsigned long long>() > LLONG_MAX)
                n = LLONG_MAX;
            if (n >= INT_MIN && n <= INT_MAX) return PrefValue(int(n));
        }
        why = fmt::format("is not a whole number from {} to {}", INT_MIN, INT_MAX);
        return std::nullopt;
    }
    if (type == "float") {
        // A whole number is accepted too, so {"float": 3} gives 3.0f. The limit is tested on the
        // double, before narrowing, because a value such as 1e39 does not fit a float. FLT_MAX
        // itself passes, as Entry can write it.
        if (value.is_number()) {
            double d = value.get<double>();
            if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) return PrefValue(float(d));
        }
        why = "is not a number a float can hold";
        return std::nullopt;
    }
    if (type == "string") {
        if (value.is_string()) return PrefValue(value.get<std::string>());
        why = "is not text";
        return std::nullopt;
    }
    if (type == "bytes" && value.is_string()) {
        if (auto bytes = FromHex(value.get<std::string>())) return PrefValue(*bytes);
        why = "is not hexadecimal";
        return std::nullopt;
    }
    why = "has a type the store does not keep";
    return std::nullopt;
}

// The cut comes after the escaping, so it bounds what is really printed: 30 stray bytes grow to
// 120 characters as \xNN and are shown as the first 80 and "...".
std::string Printable(const std::string& key) {
    std::string shown = EscapeInvalidUtf8(key);
    if (shown.size() > 80) shown = shown.substr(0, 80) + "...";
    return shown;
}

int Refuse(const std::string& file, const std::string& why) {
    std::cerr << "popstack: import: " << Printable(file) << " is not a PopStack export: " << why
              << "; nothing was changed\n";
    return 2;
}

// A data directory without a store is no error: values stays empty and the file gets an empty
// "prefs" object.
int Export(const std::string& storePath, const std::string& file) {
    PrefList values;
    std::error_code ec;
    if (fs::exists(storePath, ec)) {
        PrefOpenError error;
        auto store = OpenSqlitePrefStoreAsIs(storePath, true, error);
        if (!store) {
            std::cerr << "popstack: export: cannot read the preference store " << storePath << ": "
                      << error.message << "\n";
            return 1;
        }
        values = store->All();
    }
    // Written beside the target and renamed into place: a failed export leaves no half file.
    const std::string temp = file + ".part-" + std::to_string(getpid());
    {
        // The flush pushes the buffered bytes out before the stream is tested, so a full disk is
        // noticed while the old target is still in place. The end of the block closes the stream
        // before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ExportText(values);
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            std::cerr << "popstack: export: cannot write " << Printable(file) << "\n";
            return 1;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        std::cerr << "popstack: export: cannot write " << Printable(file) << "\n";
        return 1;
    }
    std::cout << "exported " << values.size() << " values to " << Printable(file) << "\n";
    return 0;
}

// The size is checked before the file is read into memory, and the content before the directory or
// the store is created, so a refused file leaves no trace in the data directory.
int Import(const std::string& dir, const std::string& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return Refuse(file, "not a readable file");
    auto size = fs::file_size(file, ec);
    if (ec) return Refuse(file, "not a readable file");
    if (size > kJsonDefaultMaxBytes) return Refuse(file, "the file is too large");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream body;
    body << in.rdbuf();
    if (!in && !in.eof()) return Refuse(file, "not a readable file");
    std::string why;
    auto values = ReadExport(body.str(), &why);
    if (!values) return Refuse(file, why);

    fs::create_directories(dir, ec);
    const std::string storePath = dir + "/prefs.sqlite";
    PrefOpenError error;
    auto store = OpenSqlitePrefStoreAsIs(storePath, false, error);
    if (!store) {
        std::cerr << "popstack: import: cannot open the preference store " << storePath << ": "
                  << error.message << "\n";
        return 1;
    }
    // The export takes the place of the whole store, in one commit.
    std::set<std::string> incoming;
    // Keys the export lacks are deleted and the rest are set in the same batch. With a and b
    // stored and b and c in the file, it deletes a and sets b and c; a failed write must not leave
    // a mix of both.
    PrefBatch batch;
    for (const auto& [key, value] : *values) incoming.insert(key);
    for (const auto& [key, value] : store->All())
        if (!incoming.count(key)) batch.DeleteKey(key);
    for (const auto& [key, value] : *values) {
        if (auto* i = std::get_if<int>(&value))
            batch.SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value))
            batch.SetFloat(key, *f);
        else
            batch.SetString(key, std::get<std::string>(value));
    }
    // The batch is empty only when both the file and the store hold no values; there is nothing to
    // write then, and the import still succeeds.
    if (!batch.empty() && !store->Write(batch)) {
        std::cerr << "popstack: import: the preference store " << storePath
                  << " could not be written; it was left as it was\n";
        return 1;
    }
    std::cout << "imported " << values->size() << " values from " << Printable(file) << "\n";
    return 0;
}
}  // namespace

std::string ExportText(const PrefList& values) {
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        // A key that JSON cannot carry cannot come back either; the game never writes one.
        if (!CommandLine::CheckPrefKey(key).empty()) {
            std::cerr << "popstack: export: the key " << Printable(key)
                      << " cannot be exported and is left out\n";
            continue;
        }
        prefs[key] = Entry(value);
    }
    nlohmann::json doc = {
        {"popstackExport", kFormat}, {"application", Application::identifier()}, {"prefs", prefs}};
    return doc.dump(2) + "\n";
}

// Each member's type is tested before its value is read, since get() throws on a mismatch. One bad
// key or value refuses the whole file, so the caller never receives part of an export. An empty
// "prefs" is valid and gives an empty list, which is not the same as nullopt.
std::optional<PrefList> ReadExport(const std::string& text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<PrefList> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string why;
    auto doc = ParseJson(text, &why);
    if (!doc) return fail(why);
    if (!doc->is_object()) return fail("it is not a JSON object");
    for (const auto& [name, value] : doc->items())
        if (name != "popstackExport" && name != "application" && name != "prefs")
            return fail("it holds a member an export does not have");
    auto member = [&](const char* name) -> const nlohmann::json* {
        auto it = doc->find(name);
        return it == doc->end() ? nullptr : &*it;
    };
    const auto* format = member("popstackExport");
    if (!format || !format->is_number_integer() || format->get<long long>() != kFormat)
        return fail(fmt::format("\"popstackExport\" must be {}", kFormat));
    const auto* app = member("application");
    if (!app || !app->is_string() || app->get<std::string>() != Application::identifier())
        return fail("it belongs to another application");
    const auto* prefs = member("prefs");
    if (!prefs || !prefs->is_object()) return fail("\"prefs\" must be an object");
    PrefList values;
    for (const auto& [key, entry] : prefs->items()) {
        std::string problem = CommandLine::CheckPrefKey(key);
        if (!problem.empty()) return fail("a key is refused (" + problem + ")");
        // On failure ReadEntry leaves the end of a sentence in why, such as "is not text", which
        // is joined to the key's name below.
        auto value = ReadEntry(entry, why);
        if (!value) return fail("the value of " + Printable(key) + " " + why);
        values.emplace_back(key, std::move(*value));
    }
    return values;
}

int RunProgressCommand(const CommandLine& cmd) {
    Debug::EchoToStderr(false);
    Debug::AddSink([](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info) std::cerr << "popstack: " << line << "\n";
    });
    std::string dir = cmd.dataDir.empty() ? Application::persistentDataPath() : cmd.dataDir;
    if (cmd.progressCommand == "export") return Export(dir + "/prefs.sqlite", cmd.progressFile);
    return Import(dir, cmd.progressFile);
}
