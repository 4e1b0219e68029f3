#include "engine/platform/SqlitePrefs.h"

#include "engine/core/Log.h"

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
    // The game and the inspector must judge a data dir alike: a lock that is not a plain file
    // stops both.
    if (fs::exists(lockPath, ec) && !fs::is_regular_file(lockPath, ec))
    {
        throw PrefsError("lock file " + lockPath + " is " +
                         (fs::is_directory(lockPath, ec) ? "a folder" : "not a plain file") +
                         ", so the data dir cannot be locked; move it away (the game makes a new one)");
    }
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    int openErrno = errno;
    const auto notOurs = [](int error) { return error == EACCES || error == EPERM || error == EROFS; };
    bool unlocked = false;
    if (fd < 0 && options.readOnly)
    {
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // No lock file in a dir nobody may write: no writer can hold the dir either, so it is
        // read without a lock.
        unlocked = fd < 0 && errno == ENOENT && notOurs(openErrno);
        openErrno = fd < 0 && !unlocked ? errno : openErrno;
    }
    if (fd < 0 && !unlocked)
    {
        if (notOurs(openErrno))
        {
            throw PrefsError(NotWritable(dataDir, std::strerror(openErrno)));
        }
        throw PrefsError("cannot open lock file " + lockPath + ": " + std::strerror(openErrno));
    }
    prefs->m_lockFd = fd;
    // Readers may share the dir with each other, never with a writer.
    const int operation = (options.readOnly ? LOCK_SH : LOCK_EX) | LOCK_NB;
    while (fd >= 0 && ::flock(fd, operation) != 0)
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
    if (exists && !fs::is_regular_file(prefs->m_path, ec))
    {
        throw PrefsError(
            "preferences file " + prefs->m_path +
            " is not a plain file; it was left as it is: move it away or choose another --data-dir");
    }
    prefs->m_wasEmpty = exists && fs::file_size(prefs->m_path, ec) == 0 && !ec;
    if (!options.readOnly && exists && ::access(prefs->m_path.c_str(), W_OK) != 0)
    {
        throw PrefsError(NotWritable(dataDir, ErrnoText()));
    }
    prefs->OpenDatabase();
    prefs->LoadEntries();
    if (!exists)
    {
        SyncDirectory(dir);
    }
    if (prefs->m_wasEmpty)
    {
        Log::Warning("preferences file " + prefs->m_path +
                     " was empty (0 bytes); it is taken as new, empty preferences");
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
    const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    const int code = m_db ? (sqlite3_extended_errcode(m_db) & 0xff) : SQLITE_NOMEM;
    switch (code)
    {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "preferences file " + m_path + " is locked by another program (" + reason + ")";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return NotWritable(std::filesystem::path(m_path).parent_path().string(), reason);
    case SQLITE_FULL:
        return "preferences file " + m_path + " cannot be written: the disk is full (" + reason +
               "); it was left as it is: free some space and start again";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "preferences file " + m_path + " " + what + " (" + reason +
               "); it was left as it is: move it aside to start with empty preferences";
    case SQLITE_ERROR:
        return "preferences file " + m_path + " " + what + " (" + reason + "); it was left as it is";
    default:
        // An I/O error or a lack of memory says nothing about the file's contents.
        return "preferences file " + m_path + " could not be read (" + reason +
               "); it was left as it is: try again, and check the disk if it keeps failing";
    }
}

std::string SqlitePrefs::NotWritable(const std::string& dataDir, const std::string& reason)
{
    return "data dir " + dataDir + " is read-only or not ours to write (" + reason +
           "); the saves in it are untouched: make it writable or choose another --data-dir";
}

void SqlitePrefs::CheckOwnDatabase()
{
    // Another program's database is never adopted (nor turned into ours by creating our table
    // in it): it holds nothing but our "prefs" table with its three columns, or nothing at all.
    sqlite3_stmt* objects = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT type, name FROM sqlite_master", -1, &objects, nullptr) != SQLITE_OK)
    {
        throw PrefsError(Fail("is corrupt or unreadable"));
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(objects, sqlite3_finalize);
    std::string foreign;
    bool hasPrefs = false;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(objects)) == SQLITE_ROW)
    {
        const auto text = [&](int column) {
            const unsigned char* value = sqlite3_column_text(objects, column);
            return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
        };
        const std::string type = text(0);
        const std::string name = text(1);
        if (name == "prefs" && type == "table")
        {
            hasPrefs = true;
        }
        else if (name.rfind("sqlite_autoindex_prefs", 0) != 0)
        {
            foreign += (foreign.empty() ? "" : ", ") + type + " " + name;
        }
    }
    if (rc != SQLITE_DONE)
    {
        throw PrefsError(Fail("is corrupt or unreadable"));
    }
    guard.reset();
    if (hasPrefs && foreign.empty())
    {
        sqlite3_stmt* columns = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT name FROM pragma_table_info('prefs')", -1, &columns, nullptr) !=
            SQLITE_OK)
        {
            throw PrefsError(Fail("is corrupt or unreadable"));
        }
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> columnsGuard(columns, sqlite3_finalize);
        std::string names;
        while (sqlite3_step(columns) == SQLITE_ROW)
        {
            const unsigned char* name = sqlite3_column_text(columns, 0);
            names +=
                (names.empty() ? "" : ", ") + std::string(name ? reinterpret_cast<const char*>(name) : "");
        }
        if (names != "key, type, value")
        {
            foreign = "a table prefs with the columns " + names;
        }
    }
    if (!foreign.empty())
    {
        throw PrefsError(
            "preferences file " + m_path +
            " is not a preferences file: it is another program's database (it holds " + foreign +
            "); it was left as it is: move it to where it belongs, or choose another --data-dir");
    }
    m_hasTable = hasPrefs;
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
    }
    // Before anything could change the file: a foreign database stays exactly as it was.
    CheckOwnDatabase();
    if (!m_readOnly)
    {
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

    // Read-only, an empty file has no table to write to, and nothing writes anyway.
    if (m_readOnly && !m_hasTable)
    {
        return;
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
    // Opened read-only, an empty file has no table yet: the game would take it as empty
    // preferences, and so do we.
    if (m_readOnly && !m_hasTable)
    {
        return;
    }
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
            // One row another tool wrote does not make the others worthless: no advice to discard.
            throw PrefsError(
                "preferences file " + m_path + " holds a bad entry under key \"" + key.substr(0, 200) +
                "\" (type " + std::to_string(type) +
                ") that this game cannot read; the file was left as it is, every other entry intact");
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
