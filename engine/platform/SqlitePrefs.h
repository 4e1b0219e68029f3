#pragma once

#include "engine/platform/MemoryPrefs.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqlitePrefsOptions
{
    // Loads the entries but never writes: a Save with changes pending fails. The data dir must
    // exist and hold a preferences file.
    bool readOnly = false;
};

// Preferences kept in "prefs.sqlite3" in a data dir. Every entry is loaded on open; Save commits all
// changes in one fully synchronised transaction, so after a crash or power loss the file holds the
// previous save or the new one, whole. One process at a time: the data dir is locked while open.
class SqlitePrefs final : public MemoryPrefs
{
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";
    static constexpr const char* LOCK_FILE_NAME = "prefs.lock";

    // Creates the data dir if needed (not when read-only). Throws PrefsError, naming what is
    // wrong, when the dir is in use by another storage (this process or another), is read-only,
    // holds a lock that is not a plain file or another program's database, or the file is
    // corrupt; the file is always left as it is. An empty (0-byte) file is taken as new, empty
    // preferences, with a warning in the log.
    static std::unique_ptr<SqlitePrefs> Open(const std::string& dataDir,
                                             const SqlitePrefsOptions& options = {});

    ~SqlitePrefs() override;

    const std::string& path() const { return m_path; }
    bool readOnly() const { return m_readOnly; }
    // The file existed with no bytes in it and is taken as new, empty preferences.
    bool wasEmpty() const { return m_wasEmpty; }

protected:
    bool Commit(const PendingSave& save, std::string* error) override;

private:
    SqlitePrefs() = default;

    void OpenDatabase();
    // Throws PrefsError for a database that holds anything but our table.
    void CheckOwnDatabase();
    static std::string NotWritable(const std::string& dataDir, const std::string& reason);
    void LoadEntries();
    std::string Fail(const char* what) const;
    bool Run(sqlite3_stmt* statement, std::string* error);
    bool WriteRow(const RowChange& row, std::string* error);

    std::string m_path;
    bool m_readOnly = false;
    bool m_wasEmpty = false;
    bool m_hasTable = false;
    int m_lockFd = -1;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
};

} // namespace engine
