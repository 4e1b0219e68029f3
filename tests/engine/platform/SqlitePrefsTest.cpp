/*
 * Covers what the SQLite storage adds to the in-memory one: entries that survive a reopen, the
 * lock on the data directory, read-only opens and the refusal of files it cannot use. Most tests
 * save in an inner scope, so that the storage closes and frees the directory before the next open.
 * Opens that should fail go through a helper that turns the exception into text, and file bytes
 * are compared before and after to show that nothing was written. Cases that need a second process
 * or fewer rights run in a forked child.
 */
#include "engine/platform/SqlitePrefs.h"

#include "engine/core/Log.h"
#include "engine/platform/TempDataDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

// Reads in binary mode, so comparisons are byte for byte. A file that cannot be opened gives an
// empty string and no error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The temporary stream is destroyed at the end of the statement, which
// flushes and closes it before the caller goes on.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL against the file directly, as a damaged or hand-edited file would look.
void RunSql(const std::string& path, const std::string& sql)
{
    // sqlite3_open creates the file if there is none, which the tests with foreign databases rely
    // on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    sqlite3_close(db);
}

// Returns the message of a refused open, or an empty string if the open succeeded. A storage that
// does open is dropped at once, so a probe does not keep the directory locked. Exceptions other
// than PrefsError pass through to the test.
std::string OpenError(const std::string& dir, const SqlitePrefsOptions& options = {})
{
    try
    {
        SqlitePrefs::Open(dir, options);
    } catch (const PrefsError& e)
    {
        return e.what();
    }
    return "";
}

// Runs body in a child process; returns its exit code (or 128 + signal).
template <typename Body> int InChild(Body body)
{
    // The child gets a copy of this process's memory, so what body changes there is not seen here.
    // Only the exit code comes back.
    pid_t pid = ::fork();
    if (pid == 0)
    {
        // Stays 99 if body throws. The child leaves through _exit, which skips the exit handlers
        // and buffered output it inherited from the test runner.
        int code = 99;
        try
        {
            code = body();
        } catch (...)
        {}
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that exits normally gives its own code; one ended by signal 9, for example, gives
    // 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

TEST(SqlitePrefs, SavedEntriesComeBackExactlyAfterReopening)
{
    TempDataDir dir;
    // The length is given because the text has a NUL inside; without it the string would end after
    // "a". The byte 0xff is not valid UTF-8 either, so the value must be stored as raw bytes.
    const std::string binary("a\0b\xff\x01", 5);
    const std::string nulKey("nul\0key", 7);
    // Values at the edges of the float format. 16777217 is 2^24 + 1, which a float cannot hold, so
    // the literal is already rounded to 16777216 and that is what must come back.
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0e-45f, // smallest subnormal
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            16777217.0f};
    {
        auto prefs = SqlitePrefs::Open(dir.path());
        prefs->SetInt("max", std::numeric_limits<int>::max());
        prefs->SetInt("min", std::numeric_limits<int>::min());
        for (size_t i = 0; i < std::size(floats); ++i)
        {
            prefs->SetFloat("f" + std::to_string(i), floats[i]);
        }
        // Kept out of the array because NaN is not equal to itself, so the EXPECT_EQ in the loop
        // below would fail even after a perfect round trip.
        prefs->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs->SetString("binary", binary);
        prefs->SetString("empty", "");
        prefs->SetString("utf8 schlüssel ✓", "wert ✓");
        prefs->SetInt(nulKey, 7);
        prefs->SetInt("", 8); // the empty key is a key like any other
        std::string error;
        ASSERT_TRUE(prefs->Save(&error)) << error;
    }
    auto prefs = SqlitePrefs::Open(dir.path());
    EXPECT_EQ(prefs->GetInt("max", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs->GetInt("min", 0), std::numeric_limits<int>::min());
    for (size_t i = 0; i < std::size(floats); ++i)
    {
        SCOPED_TRACE(i);
        const float read = prefs->GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(read, floats[i]);
        // -0.0f == 0.0f is true, so the sign has to be checked separately to notice a lost minus.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i]));
    }
    EXPECT_TRUE(std::isnan(prefs->GetFloat("nan", 0.0f)));
    EXPECT_EQ(prefs->GetString("binary", ""), binary);
    EXPECT_TRUE(prefs->HasKey("empty"));
    EXPECT_EQ(prefs->GetString("empty", "default"), "");
    EXPECT_EQ(prefs->GetString("utf8 schlüssel ✓", ""), "wert ✓");
    EXPECT_EQ(prefs->GetInt(nulKey, 0), 7);
    EXPECT_FALSE(prefs->HasKey("nul")); // the key is not cut at its NUL
    EXPECT_EQ(prefs->GetInt("", 0), 8);
    // Types survive too: the float key still does not read as an int.
    EXPECT_EQ(prefs->GetInt("f0", -1), -1);
    EXPECT_FALSE(prefs->HasPendingChanges());
}

TEST(SqlitePrefs, ChangesNotSavedAreLostOnReopen)
{
    TempDataDir dir;
    {
        auto prefs = SqlitePrefs::Open(dir.path());
        prefs->SetInt("saved", 1);
        prefs->SetInt("doomed", 1);
        ASSERT_TRUE(prefs->Save(nullptr));
        // From here on nothing is saved: a changed value, a new key and a deletion must all be
        // forgotten when the storage closes.
        prefs->SetInt("saved", 2);
        prefs->SetString("new", "x");
        prefs->DeleteKey("doomed");
    }
    {
        auto prefs = SqlitePrefs::Open(dir.path());
        EXPECT_EQ(prefs->GetInt("saved", 0), 1);
        EXPECT_FALSE(prefs->HasKey("new"));
        EXPECT_EQ(prefs->GetInt("doomed", 0), 1);
        // An unsaved clear is dropped as well, so both keys are still there at the next open.
        prefs->DeleteAll();
    }
    auto prefs = SqlitePrefs::Open(dir.path());
    // "saved" was set first, yet "doomed" is expected first: the keys come back sorted, not in the
    // order they were set.
    EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"doomed", "saved"}));
}

TEST(SqlitePrefs, DeletesAndDeleteAllPersist)
{
    TempDataDir dir;
    {
        auto prefs = SqlitePrefs::Open(dir.path());
        prefs->SetInt("a", 1);
        prefs->SetInt("b", 2);
        prefs->SetInt("c", 3);
        ASSERT_TRUE(prefs->Save(nullptr));
        // A second save on the same open storage has to write the deletion to the file, not just
        // hide the key in memory.
        prefs->DeleteKey("b");
        ASSERT_TRUE(prefs->Save(nullptr));
    }
    {
        auto prefs = SqlitePrefs::Open(dir.path());
        EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"a", "c"}));
        prefs->DeleteAll();
        // Comes after the clear within the same save, so the order matters: clear the table first,
        // then write this entry.
        prefs->SetString("fresh", "start");
        prefs->DeleteKey("a"); // already gone with the clear
        ASSERT_TRUE(prefs->Save(nullptr));
    }
    auto prefs = SqlitePrefs::Open(dir.path());
    EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"fresh"}));
}

TEST(SqlitePrefs, OpenCreatesMissingDataDirs)
{
    TempDataDir root;
    // Several levels of this path do not exist yet, so the open has to create the parents too.
    const std::string nested = root.file("a/b/grondal");
    {
        auto prefs = SqlitePrefs::Open(nested);
        prefs->SetInt("x", 1);
        ASSERT_TRUE(prefs->Save(nullptr));
        EXPECT_EQ(prefs->path(), (std::filesystem::path(nested) / "prefs.sqlite3").string());
    }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(nested) / "prefs.sqlite3"));
    // The temporary storage lives until the end of this statement, long enough for the read, and
    // then frees the directory.
    EXPECT_EQ(SqlitePrefs::Open(nested)->GetInt("x", 0), 1);
}

TEST(SqlitePrefs, AnUncreatableDataDirIsAnError)
{
    TempDataDir root;
    // A regular file stands where a parent directory would be needed, so the directory cannot be
    // created whatever rights the user has.
    WriteFile(root.file("plain-file"), "not a dir");
    const std::string error = OpenError(root.file("plain-file/data"));
    EXPECT_NE(error.find("cannot create data dir"), std::string::npos) << error;
}

TEST(SqlitePrefs, ASecondOpenInTheSameProcessIsRefusedUntilTheFirstCloses)
{
    TempDataDir dir;
    auto first = SqlitePrefs::Open(dir.path());
    // The message speaks of another process even when the holder is this one; the refusal does not
    // distinguish the two.
    EXPECT_EQ(OpenError(dir.path()), "data dir " + dir.path() + " is in use by another process");
    EXPECT_EQ(OpenError(dir.path(), {.readOnly = true}),
              "data dir " + dir.path() + " is in use by another process");
    // Destroying the storage gives up the lock, so the next open of the same directory must
    // succeed.
    first.reset();
    EXPECT_NO_THROW(SqlitePrefs::Open(dir.path()));
}

TEST(SqlitePrefs, AnotherProcessCannotOpenADataDirInUse)
{
    TempDataDir dir;
    const std::string expected = "data dir " + dir.path() + " is in use by another process";
    {
        auto prefs = SqlitePrefs::Open(dir.path());
        prefs->SetInt("x", 1);
        ASSERT_TRUE(prefs->Save(nullptr));
        // The child inherits this process's lock descriptor; its own open must still be refused.
        EXPECT_EQ(InChild([&] { return OpenError(dir.path()) == expected ? 0 : 1; }), 0);
    }

    // And the other way round: while a child holds the dir, this process is refused.
    int toChild[2];
    // Two pipes put the processes in step: one lets the child report that it holds the directory,
    // the other lets this process tell it to finish.
    int toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    pid_t pid = ::fork();
    if (pid == 0)
    {
        ::close(toChild[1]);
        ::close(toParent[0]);
        // The storage is local to this block, so it is closed before the child exits with 0. An
        // exception gives 1 instead, which the parent checks at the end.
        try
        {
            auto prefs = SqlitePrefs::Open(dir.path());
            char byte = 'r';
            (void)!::write(toParent[1], &byte, 1);
            (void)!::read(toChild[0], &byte, 1); // until the parent is done
        } catch (...)
        {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(toChild[0]);
    ::close(toParent[1]);
    char byte = 0;
    // Blocks until the child has opened the storage. If that open fails, the child exits and its
    // end of the pipe closes, so the read returns 0 and the test stops here instead of hanging.
    // This works because the parent has closed its own copy of the write end.
    ASSERT_EQ(::read(toParent[0], &byte, 1), 1);
    EXPECT_EQ(OpenError(dir.path()), expected);
    ::close(toChild[1]);
    // Closing the pipe above ends the child's read. Waiting for its exit ensures that the
    // directory is free before the last open.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(toParent[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(SqlitePrefs::Open(dir.path())->GetInt("x", 0), 1);
}

TEST(SqlitePrefs, ReadOnlyOpenReadsButNeverWrites)
{
    TempDataDir dir;
    // A read-only open creates neither a file nor a directory. Both an existing directory without
    // a preferences file and a missing directory are reported.
    EXPECT_NE(OpenError(dir.path(), {.readOnly = true}).find("does not exist"), std::string::npos);
    EXPECT_NE(OpenError(dir.file("missing"), {.readOnly = true}).find("does not exist"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    {
        auto prefs = SqlitePrefs::Open(dir.path());
        prefs->SetString("name", "Grondal");
        ASSERT_TRUE(prefs->Save(nullptr));
    }
    // Taken while no storage is open, as the reference for showing that the reader left the file
    // alone.
    const std::string before = ReadFile(dir.file(SqlitePrefs::FILE_NAME));

    auto reader = SqlitePrefs::Open(dir.path(), {.readOnly = true});
    EXPECT_TRUE(reader->readOnly());
    EXPECT_EQ(reader->GetString("name", ""), "Grondal");
    // Readers share the dir with each other, but a writer is kept out.
    EXPECT_NO_THROW(SqlitePrefs::Open(dir.path(), {.readOnly = true}));
    // Read-only opens exclude writers: the game cannot open the directory while an inspector has
    // it.
    EXPECT_NE(OpenError(dir.path()).find("is in use by another process"), std::string::npos);

    EXPECT_TRUE(reader->Save(nullptr)); // nothing pending
    // A read-only storage still takes changes in memory. Only the save refuses them, and they stay
    // pending afterwards.
    reader->SetString("name", "changed");
    std::string error;
    EXPECT_FALSE(reader->Save(&error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_TRUE(reader->HasPendingChanges());
    // The reader has to go first, since its lock would keep out the writable open below.
    reader.reset();
    EXPECT_EQ(ReadFile(dir.file(SqlitePrefs::FILE_NAME)), before);
    EXPECT_EQ(SqlitePrefs::Open(dir.path())->GetString("name", ""), "Grondal");
}

TEST(SqlitePrefs, ReadOnlyOpenSeesASaveOfAWriterThatDiedBeforeClosing)
{
    TempDataDir dir;
    // The child never closes: its last save is still only in the write-ahead log.
    EXPECT_EQ(InChild([&] {
                  auto prefs = SqlitePrefs::Open(dir.path());
                  prefs->SetInt("level", 12);
                  return prefs->Save(nullptr) ? 0 : 1;
              }),
              0);
    EXPECT_EQ(SqlitePrefs::Open(dir.path(), {.readOnly = true})->GetInt("level", 0), 12);
    EXPECT_EQ(SqlitePrefs::Open(dir.path())->GetInt("level", 0), 12);
}

// Each case saves a good file, damages it and opens it twice. Both opens must fail with the same
// message, naming the file, and must leave its bytes as they are.
TEST(SqlitePrefs, ADamagedFileIsAnErrorNamingItAndIsLeftUntouched)
{
    struct Case
    {
        const char* name;
        // Called with the path of a closed, valid file, and may replace its bytes or edit it
        // through SQL.
        std::function<void(const std::string& path)> damage;
        const char* expected; // part of the message besides the file name
    };
    // The first three cases break the file format itself, while the rest remain valid SQLite
    // databases with content this storage does not accept. 4294967296 is 2^32, which SQLite stores
    // without trouble but which does not fit an int.
    const Case cases[] = {
        {"garbage", [](const std::string& p) { WriteFile(p, std::string(4096, 'x')); }, "corrupt"},
        {"truncated header", [](const std::string& p) { WriteFile(p, ReadFile(p).substr(0, 100)); },
         "corrupt"},
        {"zeroed pages",
         [](const std::string& p) {
             std::string bytes = ReadFile(p);
             // The first 4096 bytes keep the database header, so the file still looks like SQLite
             // at its start and the damage is met only further in.
             std::fill(bytes.begin() + 4096, bytes.end(), '\0');
             WriteFile(p, bytes);
         },
         "corrupt"},
        {"unknown entry type", [](const std::string& p) { RunSql(p, "UPDATE prefs SET type = 9"); },
         "bad entry"},
        {"int entry holding text",
         [](const std::string& p) { RunSql(p, "UPDATE prefs SET value = 'ten' WHERE type = 1"); },
         "bad entry"},
        {"int entry out of range",
         [](const std::string& p) { RunSql(p, "UPDATE prefs SET value = 4294967296 WHERE type = 1"); },
         "bad entry"},
        {"another table shape",
         [](const std::string& p) { RunSql(p, "DROP TABLE prefs; CREATE TABLE prefs (name TEXT)"); },
         "not a preferences file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        const std::string path = dir.file(SqlitePrefs::FILE_NAME);
        {
            auto prefs = SqlitePrefs::Open(dir.path());
            // Enough rows to fill more than one page.
            for (int i = 0; i < 500; ++i)
            {
                prefs->SetInt("key" + std::to_string(i), i);
            }
            prefs->SetString("s", std::string(2000, 's'));
            ASSERT_TRUE(prefs->Save(nullptr));
        }
        c.damage(path);
        // Taken after the damage, because the open must preserve the broken file, not the good one
        // it once was.
        const std::string damaged = ReadFile(path);

        const std::string error = OpenError(dir.path());
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(ReadFile(path), damaged);
        // Only a damaged file is worth moving aside: one bad row leaves the others readable, and
        // another program's file belongs to it.
        EXPECT_EQ(error.find("move it aside") != std::string::npos, std::string(c.expected) == "corrupt")
            << error;
        // A failed open gives the dir back.
        EXPECT_EQ(OpenError(dir.path()), error);
    }
}

namespace {

// The message of an open run as a user who may not write the data dir. Root may write anything,
// so a root test process drops to nobody in a child first.
std::string OpenErrorWithoutWriteAccess(const std::string& dir, const SqlitePrefsOptions& options = {})
{
    // The exit code of a child cannot carry a text, so the message comes back through this pipe.
    int output[2];
    if (::pipe(output) != 0)
        return "no pipe";
    // InChild waits for the exit before anything is read here, so the message has to fit into the
    // buffer of the pipe. Error texts are far shorter than that.
    const int code = InChild([&] {
        ::close(output[0]);
        // The group is changed first because a process that has given up the root user may no
        // longer change its group. Code 98 marks a failed switch.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 98;
        const std::string error = OpenError(dir, options);
        const ssize_t written = ::write(output[1], error.data(), error.size());
        return written == static_cast<ssize_t>(error.size()) ? 0 : 97;
    });
    ::close(output[1]);
    std::string error;
    char buffer[512];
    ssize_t read = 0;
    // Ends when read returns 0, which requires both write ends to be closed: the child's by its
    // exit, this process's just above.
    while ((read = ::read(output[0], buffer, sizeof buffer)) > 0)
        error.append(buffer, static_cast<size_t>(read));
    ::close(output[0]);
    // An empty result means that the open succeeded. Trouble in the child itself gives a text of
    // its own, so it cannot pass for success.
    return code == 0 ? error : "child failed with " + std::to_string(code);
}

// Leaves a closed directory holding one saved entry, ready for a test to change the permissions or
// files in it.
void SaveOneEntry(const std::string& dir)
{
    auto prefs = SqlitePrefs::Open(dir);
    prefs->SetInt("kept", 7);
    ASSERT_TRUE(prefs->Save(nullptr));
}

} // namespace

TEST(SqlitePrefs, AReadOnlyDataDirIsReportedAsSuchNotAsCorrupt)
{
    namespace fs = std::filesystem;
    struct Case
    {
        const char* name;
        std::function<void(const std::string& dir)> protect;
    };
    const Case cases[] = {
        {"dir and files read-only",
         [](const std::string& dir) {
             for (const char* file : {SqlitePrefs::FILE_NAME, SqlitePrefs::LOCK_FILE_NAME})
                 fs::permissions(fs::path(dir) / file, fs::perms(0444));
             fs::permissions(dir, fs::perms(0555));
         }},
        {"file read-only",
         [](const std::string& dir) {
             fs::permissions(fs::path(dir) / SqlitePrefs::FILE_NAME, fs::perms(0444));
             // The lock file and the directory stay writable for everyone, so the preferences file
             // alone is what stops the open.
             fs::permissions(fs::path(dir) / SqlitePrefs::LOCK_FILE_NAME, fs::perms(0666));
             fs::permissions(dir, fs::perms(0777));
         }},
        {"dir read-only, no lock file yet",
         [](const std::string& dir) {
             // Must come before the directory loses its write permission, since removing a file is
             // a change to its directory. Afterwards the open can neither find a lock file nor
             // create one.
             fs::remove(fs::path(dir) / SqlitePrefs::LOCK_FILE_NAME);
             fs::permissions(fs::path(dir) / SqlitePrefs::FILE_NAME, fs::perms(0444));
             fs::permissions(dir, fs::perms(0555));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        SaveOneEntry(dir.path());
        const std::string saved = ReadFile(dir.file(SqlitePrefs::FILE_NAME));
        c.protect(dir.path());

        const std::string error = OpenErrorWithoutWriteAccess(dir.path());
        EXPECT_NE(error.find("data dir " + dir.path() + " is read-only"), std::string::npos) << error;
        // The player has to learn that nothing is lost, so the advice for damaged files must not
        // appear here.
        EXPECT_NE(error.find("the saves in it are untouched"), std::string::npos) << error;
        EXPECT_EQ(error.find("corrupt"), std::string::npos) << error;
        EXPECT_EQ(error.find("move it aside"), std::string::npos) << error;
        EXPECT_EQ(ReadFile(dir.file(SqlitePrefs::FILE_NAME)), saved);
        // Gives the owner write access again, because files cannot be deleted from a directory
        // that is not writable.
        fs::permissions(dir.path(), fs::perms(0700));
    }
}

TEST(SqlitePrefs, AReadOnlyDataDirCanStillBeInspected)
{
    namespace fs = std::filesystem;
    // Without a lock file the reader cannot create one in a protected directory, so the read-only
    // open has to manage without it.
    for (bool withLock : {true, false})
    {
        SCOPED_TRACE(withLock ? "with its lock file" : "without a lock file");
        TempDataDir dir;
        SaveOneEntry(dir.path());
        fs::permissions(dir.file(SqlitePrefs::FILE_NAME), fs::perms(0444));
        if (withLock)
            fs::permissions(dir.file(SqlitePrefs::LOCK_FILE_NAME), fs::perms(0444));
        else
            fs::remove(dir.file(SqlitePrefs::LOCK_FILE_NAME));
        fs::permissions(dir.path(), fs::perms(0555));
        SqlitePrefsOptions readOnly;
        readOnly.readOnly = true;
        // An empty text means that the open went through, even for a user who may write nothing
        // here.
        EXPECT_EQ(OpenErrorWithoutWriteAccess(dir.path(), readOnly), "");
        fs::permissions(dir.path(), fs::perms(0700));
    }
}

TEST(SqlitePrefs, AnotherProgramsDatabaseIsRefusedAndLeftUntouched)
{
    // Three ways of being foreign: another table, a table named prefs with a second one beside it,
    // and a database that has a view but no table. Looking only for the name prefs would accept
    // the second.
    const char* schemas[] = {
        "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES (1, 'ada')",
        // Our table's name among others is still not ours.
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID; "
        "CREATE TABLE history (at INTEGER)",
        "CREATE VIEW numbers AS SELECT 1",
    };
    for (const char* schema : schemas)
    {
        SCOPED_TRACE(schema);
        TempDataDir dir;
        const std::string path = dir.file(SqlitePrefs::FILE_NAME);
        // No storage has been opened in this directory, so this call creates the file with nothing
        // but the foreign schema in it.
        RunSql(path, schema);
        const std::string before = ReadFile(path);
        // The verdict must not depend on the mode: a writable open may not add its own table, and
        // a read-only one may not show an empty list.
        for (bool readOnly : {false, true})
        {
            SqlitePrefsOptions options;
            options.readOnly = readOnly;
            const std::string error = OpenError(dir.path(), options);
            EXPECT_NE(error.find(path + " is not a preferences file: it is another program's database"),
                      std::string::npos)
                << error;
            EXPECT_EQ(error.find("move it aside"), std::string::npos) << error;
        }
        EXPECT_EQ(ReadFile(path), before);
    }
}

TEST(SqlitePrefs, AnEmptyFileIsTakenAsNewPreferencesAndSaysSo)
{
    TempDataDir dir;
    WriteFile(dir.file(SqlitePrefs::FILE_NAME), "");
    {
        // The inspector and the game read it alike: no entries.
        SqlitePrefsOptions readOnly;
        readOnly.readOnly = true;
        // Closed by the end of the scope so the writable open can follow. It must also leave the
        // file at 0 bytes, or wasEmpty() would be false there.
        auto inspected = SqlitePrefs::Open(dir.path(), readOnly);
        EXPECT_TRUE(inspected->wasEmpty());
        EXPECT_TRUE(inspected->Keys().empty());
    }
    // Starts only now, so the message checked below comes from the writable open and not from the
    // read-only one.
    LogCapture log;
    {
        auto prefs = SqlitePrefs::Open(dir.path());
        EXPECT_TRUE(prefs->wasEmpty());
        EXPECT_TRUE(prefs->Keys().empty());
        prefs->SetInt("new", 1);
        ASSERT_TRUE(prefs->Save(nullptr));
    }
    EXPECT_TRUE(log.Contains("was empty (0 bytes); it is taken as new, empty preferences"));
    auto reopened = SqlitePrefs::Open(dir.path());
    // The flag tells how the file was found at this open. After the save it has content, so it no
    // longer counts as empty.
    EXPECT_FALSE(reopened->wasEmpty());
    EXPECT_EQ(reopened->GetInt("new", 0), 1);
}

TEST(SqlitePrefs, ALockThatIsAFolderStopsTheGameAndTheInspectorAlike)
{
    TempDataDir dir;
    SaveOneEntry(dir.path());
    std::filesystem::remove(dir.file(SqlitePrefs::LOCK_FILE_NAME));
    // A folder under the lock file's name cannot serve as a lock. Unlike a missing lock file in a
    // protected directory, which a reader tolerates, this stops the read-only open too.
    std::filesystem::create_directory(dir.file(SqlitePrefs::LOCK_FILE_NAME));
    for (bool readOnly : {false, true})
    {
        SqlitePrefsOptions options;
        options.readOnly = readOnly;
        const std::string error = OpenError(dir.path(), options);
        EXPECT_NE(error.find("lock file " + dir.file(SqlitePrefs::LOCK_FILE_NAME) + " is a folder"),
                  std::string::npos)
            << error;
    }
}
