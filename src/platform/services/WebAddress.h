#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Checking addresses before anything outside the game sees them.

// An address fit to hand to a web browser: http or https with a host, parsed by curl's URL
// parser and rebuilt from its parts, so the browser is given the address the game read (text
// outside ASCII in the path percent-encoded, the scheme lower-cased, dot segments resolved).
// Refused, with why: whatever curl refuses, user-info ("user:pass@"), backslashes (browsers
// read them as slashes, curl does not, so the two would see different hosts), white space and
// control characters (ASCII or not: U+0085, U+202E and the other invisible format marks),
// text that is not UTF-8, ports outside 1..65535, hosts over 253 bytes and addresses over
// kBrowserAddressMaxBytes.
constexpr size_t kBrowserAddressMaxBytes = 8192;
std::optional<std::string> BrowserAddress(const std::string& url, std::string* why = nullptr);

// An address as a log line may show it: quoted and cut short (Quoted in LogText.h), with any
// user name and password written as ***.
std::string AddressForLog(std::string_view url);

// The address names a file on this machine ("/path" or a file: address): reading it sends
// nothing over the network.
bool IsLocalFileAddress(std::string_view url);
