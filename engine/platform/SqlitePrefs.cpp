#include "engine/platform/SqlitePrefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

namespace {

enum EntryType : int
{
    TYPE_INT = 1,
    TYPE_FLOAT = 2,
    TYPE_STRING = 3,
};

std::string ErrnoText()
{
    return std::strerror(errno);
}

// A new file's directory entry is only durable once the directory itself is synchronised.
void SyncDirectory(const std::filesystem::path& dir)
{
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

// A file path as the path part of an SQLite URI.
std::string UriPath(const std::string& path)
{
    static const char* HEX = "0123456789ABCDEF";
    std::string uri;
    for (unsigned char c : path)
    {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f)
        {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
        else
        {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

} // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& dataDir, const SqlitePrefsOptions& options)
{
    namespace fs = std::filesystem;
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs());
    prefs->m_readOnly = options.readOnly;

    const fs::path dir(dataDir);
    std::error_code ec;
    if (options.readOnly)
    {
        if (!fs::is_directory(dir, ec))
        {
            throw PrefsError("data dir " + dataDir + " does not exist");
        }
    }
    else
    {
        fs::create_directories(dir, ec);
        if (ec)
        {
            throw PrefsError("cannot create data dir " + dataDir + ": " + ec.message());
        }
    }
    prefs->m_path = (dir / FILE_NAME).string();

    // flock belongs to the open file description: a second open, in this process or another, conflicts.
    const std::string lockPath = (dir / LOCK_FILE_NAME).string();
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && options.readOnly)
    {
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0)
    {
        throw PrefsError("cannot open lock file " + lockPath + ": " + ErrnoText());
    }
    prefs->m_lockFd = fd;
    // Readers may share the dir with each other, never with a writer.
    const int operation = (options.readOnly ? LOCK_SH : LOCK_EX) | LOCK_NB;
    while (::flock(fd, operation) != 0)
    {
        if (errno == EINTR)
        {
            continue;
        }
        if (errno == EWOULDBLOCK)
        {
            throw PrefsError("data dir " + dataDir + " is in use by another process");
        }
        throw PrefsError("cannot lock data dir " + dataDir + ": " + ErrnoText());
    }

    const bool exists = fs::exists(prefs->m_path, ec);
    if (options.readOnly && !exists)
    {
        throw PrefsError("preferences file " + prefs->m_path + " does not exist");
    }
    prefs->OpenDatabase();
    prefs->LoadEntries();
    if (!exists)
    {
        SyncDirectory(dir);
    }
    return prefs;
}

SqlitePrefs::~SqlitePrefs()
{
    for (sqlite3_stmt* statement : {m_begin, m_commit, m_rollback, m_upsert, m_delete, m_deleteAll})
    {
        sqlite3_finalize(statement);
    }
    // Closing checkpoints the write-ahead log into the file; only then may another process have the dir.
    sqlite3_close_v2(m_db);
    if (m_lockFd >= 0)
    {
        ::close(m_lockFd);
    }
}

std::string SqlitePrefs::Fail(const char* what) const
{
    std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    if (m_db && (sqlite3_errcode(m_db) == SQLITE_BUSY || sqlite3_errcode(m_db) == SQLITE_LOCKED))
    {
        return "preferences file " + m_path + " is locked by another program (" + reason + ")";
    }
    return "preferences file " + m_path + " " + what + " (" + reason +
           "); it was left as it is: move it aside to start with empty preferences";
}

void SqlitePrefs::OpenDatabase()
{
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = m_path;
    if (m_readOnly)
    {
        flags = SQLITE_OPEN_READONLY;
        // Our lock keeps writers out, so a file without a write-ahead log to replay cannot change under
        // us: opened as immutable, SQLite creates no log or index files next to it.
        std::error_code ec;
        const auto walSize = std::filesystem::file_size(m_path + "-wal", ec);
        if (ec || walSize == 0)
        {
            flags |= SQLITE_OPEN_URI;
            name = "file:" + UriPath(m_path) + "?immutable=1";
        }
    }
    if (sqlite3_open_v2(name.c_str(), &m_db, flags, nullptr) != SQLITE_OK)
    {
        throw PrefsError("cannot open preferences file " + m_path + ": " +
                         (m_db ? sqlite3_errmsg(m_db) : "out of memory"));
    }
    sqlite3_extended_result_codes(m_db, 1);

    auto exec = [this](const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        {
            throw PrefsError(Fail("is corrupt or unreadable"));
        }
    };
    if (!m_readOnly)
    {
        // Exclusive locking: the connection keeps its file lock and needs no shared-memory index.
        exec("PRAGMA locking_mode=EXCLUSIVE");
        // The write-ahead log with full synchronisation: one fsync per save, and a torn save (crash
        // or power loss) is rolled back on the next open.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
             "WITHOUT ROWID");
    }

    // A damaged page would otherwise surface only when it is read or written.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
    {
        throw PrefsError(Fail("is corrupt or unreadable"));
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(check, sqlite3_finalize);
    if (sqlite3_step(check) != SQLITE_ROW)
    {
        throw PrefsError(Fail("is corrupt or unreadable"));
    }
    const std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (verdict != "ok")
    {
        throw PrefsError("preferences file " + m_path + " is corrupt (" + verdict +
                         "); it was left as it is: move it aside to start with empty preferences");
    }

    auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK)
        {
            throw PrefsError(Fail("is not a preferences file"));
        }
    };
    prepare("BEGIN IMMEDIATE", &m_begin);
    prepare("COMMIT", &m_commit);
    prepare("ROLLBACK", &m_rollback);
    prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
            &m_upsert);
    prepare("DELETE FROM prefs WHERE key = ?1", &m_delete);
    prepare("DELETE FROM prefs", &m_deleteAll);
}

void SqlitePrefs::LoadEntries()
{
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK)
    {
        throw PrefsError(Fail("is not a preferences file"));
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(select, sqlite3_finalize);

    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW)
    {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT)
        {
            throw PrefsError("preferences file " + m_path + " holds an entry without a text key");
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        const int valueType = sqlite3_column_type(select, 2);
        const sqlite3_int64 type =
            sqlite3_column_type(select, 1) == SQLITE_INTEGER ? sqlite3_column_int64(select, 1) : 0;
        if (type == TYPE_INT && valueType == SQLITE_INTEGER && sqlite3_column_int64(select, 2) >= INT_MIN &&
            sqlite3_column_int64(select, 2) <= INT_MAX)
        {
            LoadEntry(std::move(key), static_cast<int>(sqlite3_column_int64(select, 2)));
        }
        else if (type == TYPE_FLOAT && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER))
        {
            LoadEntry(std::move(key), static_cast<float>(sqlite3_column_double(select, 2)));
        }
        else if (type == TYPE_FLOAT && valueType == SQLITE_NULL)
        {
            // SQLite keeps no NaN: it is stored as NULL.
            LoadEntry(std::move(key), std::numeric_limits<float>::quiet_NaN());
        }
        else if (type == TYPE_STRING && (valueType == SQLITE_BLOB || valueType == SQLITE_TEXT))
        {
            const void* bytes = sqlite3_column_blob(select, 2);
            const size_t size = static_cast<size_t>(sqlite3_column_bytes(select, 2));
            LoadEntry(std::move(key),
                      bytes ? std::string(static_cast<const char*>(bytes), size) : std::string());
        }
        else
        {
            throw PrefsError("preferences file " + m_path + " holds a bad entry under key \"" + key +
                             "\" (type " + std::to_string(type) +
                             "); it was left as it is: move it aside to start with empty preferences");
        }
    }
    if (rc != SQLITE_DONE)
    {
        throw PrefsError(Fail("is corrupt or unreadable"));
    }
}

bool SqlitePrefs::Run(sqlite3_stmt* statement, std::string* error)
{
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && error)
    {
        *error = "saving preferences to " + m_path + " failed: " + sqlite3_errmsg(m_db);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool SqlitePrefs::WriteRow(const RowChange& row, std::string* error)
{
    if (!row.value)
    {
        sqlite3_bind_text64(m_delete, 1, row.key->data(), row.key->size(), SQLITE_STATIC, SQLITE_UTF8);
        return Run(m_delete, error);
    }
    sqlite3_bind_text64(m_upsert, 1, row.key->data(), row.key->size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* i = std::get_if<int>(row.value))
    {
        sqlite3_bind_int(m_upsert, 2, TYPE_INT);
        sqlite3_bind_int(m_upsert, 3, *i);
    }
    else if (const float* f = std::get_if<float>(row.value))
    {
        sqlite3_bind_int(m_upsert, 2, TYPE_FLOAT);
        // Every float is exact as a double; NaN has no REAL form and stays NULL.
        if (!std::isnan(*f))
        {
            sqlite3_bind_double(m_upsert, 3, static_cast<double>(*f));
        }
    }
    else
    {
        const std::string& s = std::get<std::string>(*row.value);
        sqlite3_bind_int(m_upsert, 2, TYPE_STRING);
        // Arbitrary bytes, embedded NULs included: a blob keeps them as they are.
        sqlite3_bind_blob64(m_upsert, 3, s.data(), s.size(), SQLITE_STATIC);
    }
    return Run(m_upsert, error);
}

bool SqlitePrefs::Commit(const PendingSave& save, std::string* error)
{
    if (!save.clearAll && save.rows.empty())
    {
        return BeforeCommit(error);
    }
    if (m_readOnly)
    {
        if (error)
        {
            *error = "preferences file " + m_path + " was opened read-only";
        }
        return false;
    }

    if (!Run(m_begin, error))
    {
        return false;
    }
    int index = 0;
    bool ok = true;
    if (save.clearAll)
    {
        ok = BeforeWrite(++index, error) && Run(m_deleteAll, error);
    }
    for (size_t i = 0; ok && i < save.rows.size(); ++i)
    {
        ok = BeforeWrite(++index, error) && WriteRow(save.rows[i], error);
    }
    ok = ok && BeforeCommit(error) && Run(m_commit, error);
    // A failed COMMIT may already have rolled back on its own.
    if (!ok && !sqlite3_get_autocommit(m_db))
    {
        Run(m_rollback, nullptr);
    }
#if defined(__EMSCRIPTEN__)
    // In a browser the committed file lives in memory until the page copies it to IndexedDB.
    if (ok)
    {
        EM_ASM({
            if (Module.grondalSyncSaves)
                Module.grondalSyncSaves();
        });
    }
#endif
    return ok;
}

} // namespace engine
