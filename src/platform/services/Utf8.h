#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Whether text is well-formed UTF-8 (no stray or overlong bytes, no surrogates, nothing past
// U+10FFFF): what JSON output and the game's labels can carry.
bool IsValidUtf8(std::string_view text);
// The text with every byte that is not part of a well-formed sequence written as \xNN, so
// that damaged stored text can still be shown.
std::string EscapeInvalidUtf8(std::string_view text);
// The length of the well-formed UTF-8 sequence that starts at byte i of the text, 0 when the
// byte there does not start one.
size_t Utf8SequenceLength(std::string_view text, size_t i);
// Whether text holds a control character (C0, DEL or C1), NUL included.
bool HoldsControlCharacter(std::string_view text);
// The text as it may reach a terminal: control characters (C0, DEL, C1) and stray bytes
// written as \xNN, so no escape sequence of a script or a file acts on the terminal.
std::string EscapeForTerminal(std::string_view text);
