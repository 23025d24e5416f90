#include "engine/platform/PlayerPrefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {

enum class Kind { Int = 1, Float = 2, String = 3 };

std::mutex mutex;
sqlite3* db = nullptr;
std::string openFile;    // the file `db` has open
std::string failedFile;  // the file that last failed to open: not retried (nor logged) until it changes
pid_t openPid = 0;       // a connection must not be used across fork(): the child opens its own

// One prepared statement; finalized when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3* connection, const char* sql) {
        if (sqlite3_prepare_v2(connection, sql, -1, &m_stmt, nullptr) != SQLITE_OK) m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return m_stmt != nullptr; }
    sqlite3_stmt* Get() const { return m_stmt; }
    void BindText(int index, const std::string& text) {
        sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

  private:
    sqlite3_stmt* m_stmt = nullptr;
};

void LogFailure(const char* what) {
    Debug::LogError(std::string("PlayerPrefs: cannot ") + what + " " + openFile + ": " + sqlite3_errmsg(db));
}

void CloseUnlocked() {
    if (db && openPid == getpid()) sqlite3_close_v2(db);
    db = nullptr;
    openFile.clear();
    failedFile.clear();
}

bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The open store for the data folder in force, or null when it cannot be opened.
sqlite3* Connection() {
    if (db && openPid != getpid()) db = nullptr;  // inherited through fork(): leave the parent's handle alone
    std::string file = PlayerPrefs::FilePath().string();
    if (db && file == openFile) return db;
    if (db) CloseUnlocked();
    if (file == failedFile) return nullptr;

    openFile = file;
    openPid = getpid();
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Setting the journal reads the file, so a file that is not a database fails here.
    bool ok = rc == SQLITE_OK && sqlite3_busy_timeout(db, 5000) == SQLITE_OK &&
              Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") &&
              Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
    if (!ok) {
        if (db) {
            LogFailure("open");
        } else {
            Debug::LogError("PlayerPrefs: cannot open " + file + ": out of memory");
        }
        sqlite3_close_v2(db);
        db = nullptr;
        openFile.clear();
        failedFile = file;
        return nullptr;
    }
    return db;
}

template <typename Bind>
void Store(const std::string& key, Kind kind, Bind bindValue) {
    std::lock_guard lock(mutex);
    sqlite3* c = Connection();
    if (!c) return;
    Statement st(c, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    if (st.Ok()) {
        st.BindText(1, key);
        sqlite3_bind_int(st.Get(), 2, static_cast<int>(kind));
        bindValue(st.Get());
    }
    if (!st.Ok() || sqlite3_step(st.Get()) != SQLITE_DONE) LogFailure("write to");
}

// Runs `read` on the row of `key` when it holds `kind`; false when missing, of another kind, or unreadable.
template <typename Read>
bool Fetch(const std::string& key, Kind kind, Read read) {
    std::lock_guard lock(mutex);
    sqlite3* c = Connection();
    if (!c) return false;
    Statement st(c, "SELECT kind, value FROM prefs WHERE key = ?1");
    if (!st.Ok()) {
        LogFailure("read");
        return false;
    }
    st.BindText(1, key);
    int rc = sqlite3_step(st.Get());
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        LogFailure("read");
        return false;
    }
    if (sqlite3_column_int(st.Get(), 0) != static_cast<int>(kind)) return false;
    if (sqlite3_column_type(st.Get(), 1) == SQLITE_NULL) return false;
    return read(st.Get());
}

void Change(const char* sql, const std::string* key) {
    std::lock_guard lock(mutex);
    sqlite3* c = Connection();
    if (!c) return;
    Statement st(c, sql);
    if (st.Ok() && key) st.BindText(1, *key);
    if (!st.Ok() || sqlite3_step(st.Get()) != SQLITE_DONE) LogFailure("write to");
}

}  // namespace

std::filesystem::path PlayerPrefs::FilePath() { return Paths::UserData() / "prefs.sqlite"; }

bool PlayerPrefs::Open() {
    std::lock_guard lock(mutex);
    return Connection() != nullptr;
}

void PlayerPrefs::Close() {
    std::lock_guard lock(mutex);
    CloseUnlocked();
}

void PlayerPrefs::Save() {}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store(key, Kind::String, [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store(key, Kind::Int, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); });
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store(key, Kind::Float, [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, value); });
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::string out;
    bool found = Fetch(key, Kind::String, [&](sqlite3_stmt* st) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
        return true;
    });
    return found ? out : defaultValue;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    int out = defaultValue;
    Fetch(key, Kind::Int, [&](sqlite3_stmt* st) {
        sqlite3_int64 v = sqlite3_column_int64(st, 1);
        // A file edited by hand may hold more than an int: keep the default rather than a cut value.
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    });
    return out;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    float out = defaultValue;
    Fetch(key, Kind::Float, [&](sqlite3_stmt* st) {
        out = static_cast<float>(sqlite3_column_double(st, 1));
        return true;
    });
    return out;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(mutex);
    sqlite3* c = Connection();
    if (!c) return false;
    Statement st(c, "SELECT 1 FROM prefs WHERE key = ?1");
    if (!st.Ok()) {
        LogFailure("read");
        return false;
    }
    st.BindText(1, key);
    int rc = sqlite3_step(st.Get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("read");
    return rc == SQLITE_ROW;
}

std::vector<std::string> PlayerPrefs::KeysStartingWith(const std::string& prefix) {
    std::vector<std::string> keys;
    std::lock_guard lock(mutex);
    sqlite3* c = Connection();
    if (!c) return keys;
    // Keys compare byte by byte, so those beginning with the prefix follow one another from it on.
    Statement st(c, "SELECT key FROM prefs WHERE key >= ?1 ORDER BY key");
    if (!st.Ok()) {
        LogFailure("read");
        return keys;
    }
    st.BindText(1, prefix);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st.Get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.Get(), 0));
        std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st.Get(), 0)));
        if (!key.starts_with(prefix)) return keys;
        keys.push_back(std::move(key));
    }
    if (rc != SQLITE_DONE) LogFailure("read");
    return keys;
}

void PlayerPrefs::DeleteKey(const std::string& key) { Change("DELETE FROM prefs WHERE key = ?1", &key); }

void PlayerPrefs::DeleteAll() { Change("DELETE FROM prefs", nullptr); }

}  // namespace engine
