#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "platform/services/PrefStore.h"

// `popstack [--data-dir DIR] export FILE` writes every stored preference to FILE as JSON;
// `popstack [--data-dir DIR] import FILE` puts back what such a file holds, in place of the
// whole store, in one commit. The file is checked like every outside file: one that is not a
// PopStack export (too large, not one JSON document, another layout, a key or value the store
// cannot take) is refused on stderr with exit 2 and the store is left as it was. A store that
// cannot be read or written gives exit 1.
//
// The layout: {"popstackExport": 1, "application": "org.popstack.game", "prefs": {KEY: {"int":
// N} | {"float": X} | {"string": TEXT} | {"bytes": HEX}}}; "bytes" carries stored text that is
// not UTF-8, as hexadecimal, so that it comes back byte for byte.
int RunProgressCommand(const CommandLine& cmd);

using PrefList = std::vector<std::pair<std::string, PrefValue>>;
// The export of these values.
std::string ExportText(const PrefList& values);
// The values of an export; nullopt with the reason (never quoting the file) when refused.
std::optional<PrefList> ReadExport(const std::string& text, std::string* error);
