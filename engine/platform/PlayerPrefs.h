#pragma once
// Small values the game keeps for the player between runs (progress, options), in the user data folder.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Each key holds one kind of value (int, float or string); a Get of another kind returns the default.
/// Every Set is on disk when it returns, and other processes using the same folder see it. The store
/// opens on first use; a store that cannot open or write logs one error and Gets return defaults.
class PlayerPrefs {
  public:
    /// Stores a string under `key`, replacing any value of any kind.
    static void SetString(const std::string& key, const std::string& value);
    /// The string under `key`, or `defaultValue` when missing or of another kind.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// Stores an int under `key`, replacing any value of any kind.
    static void SetInt(const std::string& key, int value);
    /// The int under `key`, or `defaultValue` when missing or of another kind.
    static int GetInt(const std::string& key, int defaultValue = 0);
    /// Stores a float under `key`, replacing any value of any kind.
    static void SetFloat(const std::string& key, float value);
    /// The float under `key`, or `defaultValue` when missing or of another kind.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);

    /// Whether `key` holds a value.
    static bool HasKey(const std::string& key);
    /// The keys that begin with `prefix` (byte for byte), in byte order.
    static std::vector<std::string> KeysStartingWith(const std::string& prefix);
    /// Removes `key` and its value.
    static void DeleteKey(const std::string& key);
    /// Removes every key.
    static void DeleteAll();
    /// Nothing to do: every Set is already durable. Kept for callers that save at checkpoints.
    static void Save();

    /// Opens Paths::UserData()/prefs.sqlite now (otherwise the first call does); whether it is usable.
    static bool Open();
    /// Closes the store; the next call opens it again, from the data folder in force then.
    static void Close();
    /// The file the store uses in the current data folder.
    static std::filesystem::path FilePath();
};

}  // namespace engine
