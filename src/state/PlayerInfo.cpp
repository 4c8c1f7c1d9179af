/*
 * Passes each read and write straight to the shared preference store under the caller's key.
 * Nothing is cached or checked, and no PlayerData callback runs, so a coin or spin count changed
 * here reaches no listener.
 */
#include "state/PlayerInfo.h"

#include "platform/services/Services.h"

int PlayerInfo::GetInt(const std::string& key, int defaultVal) {
    return Services::prefs().GetInt(key, defaultVal);
}
void PlayerInfo::SetInt(const std::string& key, int val) {
    Services::prefs().SetInt(key, val);
}
std::string PlayerInfo::GetString(const std::string& key, const std::string& defaultVal) {
    return Services::prefs().GetString(key, defaultVal);
}
void PlayerInfo::SetString(const std::string& key, const std::string& str) {
    Services::prefs().SetString(key, str);
}
void PlayerInfo::SetFloat(const std::string& key, float value) {
    Services::prefs().SetFloat(key, value);
}
float PlayerInfo::GetFloat(const std::string& key, float defaultValue) {
    return Services::prefs().GetFloat(key, defaultValue);
}
