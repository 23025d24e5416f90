#pragma once
// The preferences store as SQLite sees it, for tests that need what the store's own calls hide: a row's
// kind and value exactly as stored, values the store never writes, another writer.
#include <sqlite3.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace test {

/// One row of the prefs table exactly as stored; `present` false when there is none.
struct RawRow {
    bool present = false;
    int kind = 0;
    int type = SQLITE_NULL;  // SQLite's type of the value
    std::string bytes;       // the value's bytes as text (empty for NULL)
    bool operator==(const RawRow&) const = default;
    friend void PrintTo(const RawRow& row, std::ostream* out) {
        if (!row.present)
            *out << "(no row)";
        else
            *out << "kind " << row.kind << ", type " << row.type << ", \"" << row.bytes << "\"";
    }
};

/// A connection of its own to `file`; closed when it goes.
class RawStore {
  public:
    explicit RawStore(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &m_db); }
    ~RawStore() { sqlite3_close(m_db); }
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    /// Runs `sql`; whether it worked.
    bool Exec(const std::string& sql) {
        return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    RawRow Row(const std::string& key) {
        RawRow row;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            row.present = true;
            row.kind = sqlite3_column_int(st, 0);
            row.type = sqlite3_column_type(st, 1);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            row.bytes.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
        }
        sqlite3_finalize(st);
        return row;
    }

  private:
    sqlite3* m_db = nullptr;
};

}  // namespace test
