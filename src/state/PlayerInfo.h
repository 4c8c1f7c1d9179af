/*
 * Declares static int, string and float accessors in which the caller supplies both the key and
 * the value to return when it is missing.
 */
#pragma once
#include <string>

// Untyped access to the preference store by key.
class PlayerInfo {
  public:
    // The class holds no data, so no instance can be made.
    PlayerInfo() = delete;

    static int GetInt(const std::string& key, int defaultVal);
    static void SetInt(const std::string& key, int val);
    static std::string GetString(const std::string& key, const std::string& defaultVal);
    static void SetString(const std::string& key, const std::string& str);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue);
};
