#pragma once
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "platform/services/Clock.h"

// The local-notification stand-in as the game process uses it: kept in the data directory,
// its due notifications shown as toasts, a tapped one leading to its screen.

// Opens the notifications of `dataDir` and installs them as the game's service; stored ones
// outside the game's identifiers are dropped. With `openId`, the game starts as if that
// notification had been tapped in the shade: only one that has fired can be (another, or an
// unknown one, is logged and the game starts normally). A damaged file, or one of another
// layout, is moved aside and a fresh one started (in memory when even that fails); false
// (with the reason) only when no store at all can be opened.
bool InstallNotifications(const std::string& dataDir, std::optional<int> openId,
                          std::string* error);
// Detaches the toast and drops the service (at shutdown).
void UninstallNotifications();
// `popstack notifications list`: the scheduled and shown notifications as JSON, the file
// opened read-only; stray bytes in stored text show as \xNN.
int RunNotificationsCommand(const CommandLine& cmd);
// A fire time in the round-trip form, 2026-12-23T15:04:05.0000000.
std::string RoundTripTime(const LocalDateTime& t);
