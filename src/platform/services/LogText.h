#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text from outside the game (a stored value, a configured or downloaded address, a server's
// answer, a file name) as a log line may carry it. Such text may hold a line break that
// would forge a second log line, direction marks that turn the line round, bytes that are
// not UTF-8 or a whole downloaded page; so it is shown in double quotes, with control
// characters, invisible format marks, quotes, backslashes and stray bytes escaped, and cut
// after kLogTextMaxBytes bytes of the original with its full length noted.

constexpr size_t kLogTextMaxBytes = 300;

// "text": \" and \\ for quotes and backslashes, \n \r \t, \xNN for other control bytes and
// for bytes that are not UTF-8, \u{NNNN} for C1 controls and invisible format marks; past
// maxBytes, "…" (N bytes) with the first maxBytes bytes (never half a character).
std::string Quoted(std::string_view text, size_t maxBytes = kLogTextMaxBytes);

// The address with any user name and password ("user:password@") written as "***", so that
// no credentials of a configured or downloaded address reach the log.
std::string WithoutCredentials(std::string_view url);
