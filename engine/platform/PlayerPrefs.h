#pragma once
// Small values the game keeps for the player between runs (progress, options), in the user data folder.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Each key holds one kind of value (int, float or string); a Get of another kind returns the default.
/// Every Set is on disk when it returns (copied into the main file, so a lost write-ahead log takes back
/// nothing), and other processes using the same folder see it; a write waits at most 100 ms for another
/// writer. The store opens on first use:
/// - a file that is not a store of ours (damaged, not a database, 0 bytes, another table layout) is moved
///   aside as prefs.sqlite.damaged-<date> (numbered when that name is taken), the records still readable
///   in it are copied into a fresh store, and one error line says so;
/// - a file that can be read but not written (a read-only folder or mount, a full disk) is read, and each
///   write tries again to open it for writing;
/// - otherwise reads and writes fail until it opens.
/// Calls that take an `error` put the reason of a failure there; the others log it, once until the same
/// kind of call (read or write) works again.
class PlayerPrefs {
  public:
    /// What a look-up found under a key.
    enum class Lookup {
        Found,      // a value of the kind asked for
        Missing,    // no value under the key
        OtherKind,  // a value of another kind, a NULL, or a number the kind cannot hold
        Failed,     // the store could not be read: nothing is known about the key
    };

    /// Stores a string under `key`, replacing any value of any kind; whether it is stored.
    static bool SetString(const std::string& key, const std::string& value, std::string* error = nullptr);
    /// The string under `key`, or `defaultValue` when missing, of another kind or unreadable.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// Looks `key` up as a string: `value` is set only when Found; `error` tells why when Failed.
    static Lookup FindString(const std::string& key, std::string& value, std::string* error = nullptr);
    /// Stores an int under `key`, replacing any value of any kind; whether it is stored.
    static bool SetInt(const std::string& key, int value, std::string* error = nullptr);
    /// The int under `key`, or `defaultValue` when missing, of another kind or unreadable.
    static int GetInt(const std::string& key, int defaultValue = 0);
    /// Stores a float under `key`, replacing any value of any kind; whether it is stored.
    static bool SetFloat(const std::string& key, float value, std::string* error = nullptr);
    /// The float under `key`, or `defaultValue` when missing, of another kind or unreadable.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);

    /// Whether `key` holds a value.
    static bool HasKey(const std::string& key);
    /// The keys that begin with `prefix` (byte for byte), in byte order.
    static std::vector<std::string> KeysStartingWith(const std::string& prefix);
    /// Stores the value under `from`, of whatever kind and exactly as it is, under `to` as well; false
    /// (nothing changed) when `from` holds nothing, `to` already holds a value, or the store fails.
    static bool CopyKey(const std::string& from, const std::string& to, std::string* error = nullptr);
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

    /// Reads, or writes and removals.
    enum class Access { Read, Write };
    /// For tests of failing disks: the next `count` calls of that access fail with the SQLite result
    /// `code` (SQLITE_IOERR, SQLITE_FULL, ...) as though the file had answered it. A count of 0 clears.
    static void FailNextForTest(Access access, int count, int code);
};

}  // namespace engine
