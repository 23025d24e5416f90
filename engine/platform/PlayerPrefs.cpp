#include "engine/platform/PlayerPrefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <ctime>
#include <mutex>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Access = PlayerPrefs::Access;
using Lookup = PlayerPrefs::Lookup;

enum class Kind { Int = 1, Float = 2, String = 3 };

// The game writes from its frame thread and holds its folder alone, so a lock held by someone else is
// not waited out: the change stays with the caller for its next write.
constexpr int kBusyTimeoutMs = 100;
// The log is copied into the main file after every commit, so losing it takes back no save.
constexpr int kCheckpointPages = 1;

std::mutex mutex;
sqlite3* db = nullptr;
std::string openFile;    // the file `db` has open, or last failed to open
std::string openError;   // why openFile cannot be opened (db is null)
std::string writeError;  // why `db` was opened for reading only (empty: it takes writes)
pid_t openPid = 0;       // a connection must not be used across fork(): the child opens its own
bool told[2] = {};       // a failure of that access was logged: not again until one works
struct {
    int count = 0;
    int code = SQLITE_OK;
} injected[2];

int Index(Access access) { return access == Access::Read ? 0 : 1; }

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
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(m_stmt, column))};
    }

  private:
    sqlite3_stmt* m_stmt = nullptr;
};

bool Exec(sqlite3* c, const char* sql) {
    return sqlite3_exec(c, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Why a file could not serve as the store; `damaged` when the file itself is at fault (not the folder,
// the disk or the memory), so that a fresh store may take its place.
struct Problem {
    std::string what;
    bool damaged = false;
};

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Opens `name` and checks that it is a store of ours (made when the file holds nothing yet, if writable);
// null, with `problem` set, otherwise. The file is only read until it has passed the checks.
sqlite3* OpenChecked(const std::string& name, int flags, Problem& problem) {
    sqlite3* c = nullptr;
    auto fail = [&](std::string what, bool damaged) -> sqlite3* {
        problem = {std::move(what), damaged};
        sqlite3_close_v2(c);
        return nullptr;
    };
    auto failWith = [&](int code) { return fail(sqlite3_errmsg(c), IsDamage(code)); };
    int rc = sqlite3_open_v2(name.c_str(), &c, flags, nullptr);
    if (!c) return fail("out of memory", false);
    if (rc != SQLITE_OK) return failWith(rc);
    sqlite3_busy_timeout(c, kBusyTimeoutMs);
    {
        Statement check(c, "PRAGMA quick_check");
        if (!check.Ok()) return failWith(sqlite3_errcode(c));
        rc = sqlite3_step(check.Get());
        if (rc != SQLITE_ROW) return failWith(rc);
        if (std::string verdict = check.Text(0); verdict != "ok") return fail(verdict, true);
    }
    bool key = false, kind = false, value = false, any = false;
    {
        Statement columns(c, "SELECT name, pk FROM pragma_table_info('prefs')");
        if (!columns.Ok()) return failWith(sqlite3_errcode(c));
        while ((rc = sqlite3_step(columns.Get())) == SQLITE_ROW) {
            std::string column = columns.Text(0);
            any = true;
            key |= column == "key" && sqlite3_column_int(columns.Get(), 1) == 1;
            kind |= column == "kind";
            value |= column == "value";
        }
        if (rc != SQLITE_DONE) return failWith(rc);
    }
    bool writable = !sqlite3_db_readonly(c, "main");
    if (!any) {
        Statement objects(c, "SELECT count(*) FROM sqlite_schema");
        if (!objects.Ok()) return failWith(sqlite3_errcode(c));
        rc = sqlite3_step(objects.Get());
        if (rc != SQLITE_ROW) return failWith(rc);
        if (sqlite3_column_int(objects.Get(), 0) != 0) return fail("holds no prefs table", true);
    } else if (!key || !kind || !value) {
        return fail("its prefs table is not laid out as key, kind, value", true);
    }
    if (writable) {
        // Setting the journal and making the table are the first writes.
        if (!Exec(c, "PRAGMA journal_mode=WAL") || !Exec(c, "PRAGMA synchronous=FULL") ||
            sqlite3_wal_autocheckpoint(c, kCheckpointPages) != SQLITE_OK ||
            (!any && !Exec(c, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)")))
            return failWith(sqlite3_errcode(c));
    }
    return c;
}

// `path` as an SQLite file URI that opens it as a file nobody changes: readable without the write-ahead
// log's shared memory, which a read-only folder cannot hold.
std::string ImmutableUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char ch : path) {
        if (std::isalnum(ch) || ch == '/' || ch == '.' || ch == '-' || ch == '_' || ch == '~') {
            uri += static_cast<char>(ch);
        } else {
            uri += '%';
            uri += hex[ch >> 4];
            uri += hex[ch & 15];
        }
    }
    return uri + "?immutable=1";
}

std::string Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Renames `file` with its log to a damaged-<date> name no earlier one has; that name, or empty (with
// `error`) when the file cannot be moved.
std::string MoveAside(const std::string& file, std::string& error) {
    std::error_code ec;
    const std::string base = file + ".damaged-" + Today();
    std::string aside = base;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = base + "." + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // The log belongs to the damaged file: beside a fresh one it would be played into it.
    if (fs::exists(file + "-wal", ec)) fs::rename(file + "-wal", aside + "-wal", ec);
    fs::remove(file + "-shm", ec);
    return aside;
}

// Copies the records still readable in the damaged store `aside` into `fresh`; how many.
int Rescue(const std::string& aside, sqlite3* fresh) {
    std::error_code ec;
    const bool hadLog = fs::exists(aside + "-wal", ec);
    sqlite3* old = nullptr;
    int rescued = 0;
    // Read only, so that closing it leaves the damaged file and its log as they are.
    if (sqlite3_open_v2(aside.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        Statement rows(old, "SELECT key, kind, value FROM prefs");
        Statement insert(fresh, "INSERT OR IGNORE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
        if (rows.Ok() && insert.Ok() && Exec(fresh, "BEGIN")) {
            while (sqlite3_step(rows.Get()) == SQLITE_ROW) {
                if (sqlite3_column_type(rows.Get(), 0) != SQLITE_TEXT) continue;
                for (int i = 0; i < 3; ++i)
                    sqlite3_bind_value(insert.Get(), i + 1, sqlite3_column_value(rows.Get(), i));
                if (sqlite3_step(insert.Get()) == SQLITE_DONE) rescued += sqlite3_changes(fresh);
                sqlite3_reset(insert.Get());
            }
            if (!Exec(fresh, "COMMIT")) {
                Exec(fresh, "ROLLBACK");
                rescued = 0;
            }
        }
    }
    sqlite3_close_v2(old);
    // Reading made the log's index beside it (and a log, if it had none): only the damaged files stay.
    fs::remove(aside + "-shm", ec);
    if (!hadLog) fs::remove(aside + "-wal", ec);
    return rescued;
}

void CloseUnlocked() {
    if (db && openPid == getpid()) sqlite3_close_v2(db);
    db = nullptr;
    openFile.clear();
    openError.clear();
    writeError.clear();
    told[0] = told[1] = false;
}

// Opens `file` as the store: as it is, else (damaged) a fresh store in its place, else (the folder or the
// disk refusing) for reading only. Leaves db null and openError set when none works.
void OpenStore(const std::string& file) {
    openFile = file;
    openPid = getpid();
    openError.clear();
    writeError.clear();
    const int readWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    Problem problem;
    std::error_code ec;
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec) {
        problem = {"it is 0 bytes long", true};
    } else if ((db = OpenChecked(file, readWrite, problem))) {
        if (sqlite3_db_readonly(db, "main")) writeError = "the file is write-protected";
        return;
    }
    if (problem.damaged) {
        std::string error;
        std::string aside = MoveAside(file, error);
        if (aside.empty()) {
            openError = problem.what + ", and it cannot be moved aside: " + error;
            return;
        }
        Problem fresh;
        if (!(db = OpenChecked(file, readWrite, fresh))) {
            openError =
                problem.what + "; moved it to " + aside + ", but a fresh store cannot be made: " + fresh.what;
            return;
        }
        int rescued = Rescue(aside, db);
        Debug::LogError("PlayerPrefs: " + file + " cannot be used (" + problem.what + "); moved it to " +
                        aside + " and started a fresh store holding the " + std::to_string(rescued) +
                        " records still readable in it");
        return;
    }
    // Not the file's fault: read what is there, and let each write try again.
    Problem readOnly;
    if ((db = OpenChecked(file, SQLITE_OPEN_READONLY, readOnly)) ||
        (db = OpenChecked(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, readOnly))) {
        writeError = problem.what;
        return;
    }
    openError = problem.what;
}

// The open store for the data folder in force, or null with `error` set. A store opened for reading only
// is opened again for a write, in case the folder or the disk takes writes again.
sqlite3* Connection(Access access, std::string& error) {
    if (db && openPid != getpid()) db = nullptr;  // inherited through fork(): leave the parent's handle alone
    std::string file = PlayerPrefs::FilePath().string();
    if (!db || file != openFile) {
        if (db) CloseUnlocked();
        OpenStore(file);
    } else if (access == Access::Write && !writeError.empty()) {
        Problem problem;
        if (sqlite3* writable = OpenChecked(file, SQLITE_OPEN_READWRITE, problem);
            writable && !sqlite3_db_readonly(writable, "main")) {
            sqlite3_close_v2(db);
            db = writable;
            writeError.clear();
        } else {
            sqlite3_close_v2(writable);
        }
    }
    if (!db) {
        error = "cannot open " + file + ": " + openError;
        return nullptr;
    }
    if (access == Access::Write && !writeError.empty()) {
        error = "cannot write to " + file + ": it opens for reading only (" + writeError + ")";
        return nullptr;
    }
    return db;
}

// A failure of `access` for the caller: into `error` when it takes one, else logged once.
void Report(Access access, const std::string& why, std::string* error) {
    if (error) {
        *error = why;
        return;
    }
    if (told[Index(access)]) return;
    told[Index(access)] = true;
    if (!db) told[0] = told[1] = true;  // a store that will not open is one failure, told once
    Debug::LogError("PlayerPrefs: " + why);
}

void Worked(Access access) { told[Index(access)] = false; }

// The failure a test asked for, if one is due for `access`: its message.
std::string Injected(Access access) {
    auto& next = injected[Index(access)];
    if (next.count == 0) return {};
    --next.count;
    return sqlite3_errstr(next.code);
}

std::string StepFailure(const char* what, sqlite3* c) {
    return std::string("cannot ") + what + " " + openFile + ": " + sqlite3_errmsg(c);
}

// Runs `sql` for a write with `bind` binding its parameters; the rows it changed, or -1 when it failed.
template <typename Bind>
int Write(const char* sql, Bind bind, std::string* error) {
    std::lock_guard lock(mutex);
    std::string why;
    sqlite3* c = Connection(Access::Write, why);
    if (c) {
        if (std::string injectedWhy = Injected(Access::Write); !injectedWhy.empty()) {
            why = "cannot write to " + openFile + ": " + injectedWhy;
        } else {
            Statement st(c, sql);
            if (st.Ok()) bind(st);
            if (st.Ok() && sqlite3_step(st.Get()) == SQLITE_DONE) {
                Worked(Access::Write);
                return sqlite3_changes(c);
            }
            why = StepFailure("write to", c);
        }
    }
    Report(Access::Write, why, error);
    return -1;
}

template <typename Bind>
bool Store(const std::string& key, Kind kind, Bind bindValue, std::string* error) {
    return 0 < Write(
                   "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                   [&](Statement& st) {
                       st.BindText(1, key);
                       sqlite3_bind_int(st.Get(), 2, static_cast<int>(kind));
                       bindValue(st.Get());
                   },
                   error);
}

// Runs `read` on the row of `key` when it holds `kind`.
template <typename Read>
Lookup Fetch(const std::string& key, Kind kind, Read read, std::string* error) {
    std::lock_guard lock(mutex);
    std::string why;
    sqlite3* c = Connection(Access::Read, why);
    if (c) {
        if (std::string injectedWhy = Injected(Access::Read); !injectedWhy.empty()) {
            why = "cannot read " + openFile + ": " + injectedWhy;
        } else {
            Statement st(c, "SELECT kind, value FROM prefs WHERE key = ?1");
            int rc = SQLITE_ERROR;
            if (st.Ok()) {
                st.BindText(1, key);
                rc = sqlite3_step(st.Get());
            }
            if (rc == SQLITE_DONE) {
                Worked(Access::Read);
                return Lookup::Missing;
            }
            if (rc == SQLITE_ROW) {
                Worked(Access::Read);
                if (sqlite3_column_int(st.Get(), 0) != static_cast<int>(kind) ||
                    sqlite3_column_type(st.Get(), 1) == SQLITE_NULL || !read(st.Get()))
                    return Lookup::OtherKind;
                return Lookup::Found;
            }
            why = StepFailure("read", c);
        }
    }
    Report(Access::Read, why, error);
    return Lookup::Failed;
}

// Runs `row` on each row `sql` gives; whether every row could be read.
template <typename Bind, typename Row>
bool Query(const char* sql, Bind bind, Row row) {
    std::lock_guard lock(mutex);
    std::string why;
    sqlite3* c = Connection(Access::Read, why);
    if (c) {
        if (std::string injectedWhy = Injected(Access::Read); !injectedWhy.empty()) {
            why = "cannot read " + openFile + ": " + injectedWhy;
        } else {
            Statement st(c, sql);
            int rc = SQLITE_ERROR;
            if (st.Ok()) {
                bind(st);
                while ((rc = sqlite3_step(st.Get())) == SQLITE_ROW)
                    if (!row(st)) break;
            }
            if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
                Worked(Access::Read);
                return true;
            }
            why = StepFailure("read", c);
        }
    }
    Report(Access::Read, why, nullptr);
    return false;
}

}  // namespace

std::filesystem::path PlayerPrefs::FilePath() { return Paths::UserData() / "prefs.sqlite"; }

bool PlayerPrefs::Open() {
    std::lock_guard lock(mutex);
    std::string why;
    return Connection(Access::Read, why) != nullptr;
}

void PlayerPrefs::Close() {
    std::lock_guard lock(mutex);
    CloseUnlocked();
}

void PlayerPrefs::Save() {}

void PlayerPrefs::FailNextForTest(Access access, int count, int code) {
    std::lock_guard lock(mutex);
    injected[Index(access)] = {count, code};
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value, std::string* error) {
    return Store(
        key, Kind::String,
        [&](sqlite3_stmt* st) {
            sqlite3_bind_text(st, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        },
        error);
}

bool PlayerPrefs::SetInt(const std::string& key, int value, std::string* error) {
    return Store(
        key, Kind::Int, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); }, error);
}

bool PlayerPrefs::SetFloat(const std::string& key, float value, std::string* error) {
    return Store(
        key, Kind::Float, [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, value); }, error);
}

PlayerPrefs::Lookup PlayerPrefs::FindString(const std::string& key, std::string& value, std::string* error) {
    return Fetch(
        key, Kind::String,
        [&](sqlite3_stmt* st) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
            return true;
        },
        error);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::string out;
    return FindString(key, out) == Lookup::Found ? out : defaultValue;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    int out = defaultValue;
    Fetch(
        key, Kind::Int,
        [&](sqlite3_stmt* st) {
            sqlite3_int64 v = sqlite3_column_int64(st, 1);
            // A file edited by hand may hold more than an int: keep the default rather than a cut value.
            if (v < INT_MIN || v > INT_MAX) return false;
            out = static_cast<int>(v);
            return true;
        },
        nullptr);
    return out;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    float out = defaultValue;
    Fetch(
        key, Kind::Float,
        [&](sqlite3_stmt* st) {
            out = static_cast<float>(sqlite3_column_double(st, 1));
            return true;
        },
        nullptr);
    return out;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    bool found = false;
    Query(
        "SELECT 1 FROM prefs WHERE key = ?1", [&](Statement& st) { st.BindText(1, key); },
        [&](Statement&) {
            found = true;
            return false;
        });
    return found;
}

std::vector<std::string> PlayerPrefs::KeysStartingWith(const std::string& prefix) {
    std::vector<std::string> keys;
    // Keys compare byte by byte, so those beginning with the prefix follow one another from it on.
    Query(
        "SELECT key FROM prefs WHERE key >= ?1 ORDER BY key", [&](Statement& st) { st.BindText(1, prefix); },
        [&](Statement& st) {
            std::string key = st.Text(0);
            if (!key.starts_with(prefix)) return false;
            keys.push_back(std::move(key));
            return true;
        });
    return keys;
}

bool PlayerPrefs::CopyKey(const std::string& from, const std::string& to, std::string* error) {
    // No OR REPLACE: a value already under `to` makes the insert fail rather than be written over.
    int copied = Write(
        "INSERT INTO prefs (key, kind, value) SELECT ?2, kind, value FROM prefs WHERE key = ?1",
        [&](Statement& st) {
            st.BindText(1, from);
            st.BindText(2, to);
        },
        error);
    if (copied == 0) {
        std::string why = "nothing to copy under \"" + from + "\"";
        if (error)
            *error = why;
        else
            Debug::LogError("PlayerPrefs: " + why);
    }
    return copied > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Write(
        "DELETE FROM prefs WHERE key = ?1", [&](Statement& st) { st.BindText(1, key); }, nullptr);
}

void PlayerPrefs::DeleteAll() {
    Write(
        "DELETE FROM prefs", [](Statement&) {}, nullptr);
}

}  // namespace engine
