// Runs grondal-save on temporary data dirs, as a developer would from a shell, and checks what it
// prints and what it leaves in the save.

#include "engine/platform/SqlitePrefs.h"
#include "game/save/ProjectSaveDataInterface.h"
#include "services/store/BucketDocument.h"
#include "services/store/SaveDataManager.h"

#include "Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using VQCore::SaveData::SaveDataManager;

namespace {

// Starts the save inspector through the shell as a separate process, then judges it by exit code,
// standard output and standard error, and by the save it leaves behind. A test usually writes a
// save in-process with AsTheGame or WithStorage, calls Run, and reads the save back in-process.
// Both helpers close the storage before they return, and they must, because a data dir held by one
// process is refused to another. The cases expect exit code 2 for a malformed command line and 1
// for a well-formed command that fails on its data.
fs::path ToolPath()
{
    return e2e::SaveToolPath();
}

// Keeps the two streams apart, unlike e2e::ProcessResult, so a test can demand that a failing
// command prints nothing on standard output.
struct ToolRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Wraps the text in single quotes, inside which the shell expands nothing. A single quote in the
// text closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. Empty
// text gives '', which the shell still passes on as an argument.
std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
    {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Counts newline characters, not pieces of text: "error\n" is 1 and "error" is 0. A test that
// expects 1 therefore also demands that the message ends its line.
size_t LineCount(const std::string& text)
{
    size_t lines = 0;
    for (const char c : text)
    {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// Gives each test its own temporary root. The captured streams lie in root, beside dataDir and not
// in it, so they never mix with the save. SetUp only names dataDir and does not create it, so a
// test can start from a missing folder.
class SaveTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(ToolPath())) << ToolPath() << " is missing: build the grondal-save target";
        std::string pattern = (fs::temp_directory_path() / "grondal-save-test-XXXXXX").string();
        // mkdtemp replaces the six X's inside the buffer it is given, so pattern has to be
        // writable and holds the real folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        dataDir = root / "data";
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload reports a failed removal through its argument, where the other
        // one would throw out of TearDown.
        fs::remove_all(root, ignored);
    }

    // The tool on dataDir (unless the arguments name one), with `input` on standard input.
    ToolRun Run(const std::vector<std::string>& args, const std::string& input = "", bool withDataDir = true)
    {
        const fs::path inFile = root / "stdin";
        const fs::path errFile = root / "stderr";
        // The unnamed stream is closed at the end of this statement, so the whole input is on disk
        // before the shell opens the file. It is written even when input is empty, which gives the
        // tool an immediate end of file.
        std::ofstream(inFile, std::ios::binary) << input;
        std::string command = ShellQuoted(ToolPath().string());
        // Callers pass false when the command needs no save, as encode and decode do, or when
        // their own arguments already hold a --data-dir.
        if (withDataDir)
        {
            command += " --data-dir " + ShellQuoted(dataDir.string());
        }
        for (const std::string& arg : args)
        {
            command += " " + ShellQuoted(arg);
        }
        // The pipe in e2e::Run carries standard output only, so standard error goes through a file
        // and is read back once the process has ended.
        command += " <" + ShellQuoted(inFile.string()) + " 2>" + ShellQuoted(errFile.string());
        ToolRun run;
        const e2e::ProcessResult process = e2e::Run(command);
        run.out = process.output;
        run.exitCode = process.exitCode;
        run.err = e2e::ReadFile(errFile);
        return run;
    }

    // The save as the game sees it at its next start (the game then quits, saving).
    template <class F> void AsTheGame(F&& use)
    {
        // Opening, using and saving all happen within this call. The storage is released when it
        // returns, which frees the data dir for the tool's next run.
        std::shared_ptr<engine::PrefsStorage> storage = engine::SqlitePrefs::Open(dataDir.string());
        SaveDataManager store(storage);
        store.Initialise(&ProjectSaveDataInterface::Instance());
        use(store, *storage);
        // A fatal assertion leaves only this helper: the failure is recorded, but the calling test
        // carries on with its next statement.
        ASSERT_TRUE(store.Save());
    }

    // Raw entries, bypassing the store.
    template <class F> void WithStorage(F&& use)
    {
        // Writes keys exactly as given, with no bucket around them. That is how the tests make
        // pre-bucket entries and damaged bucket text, neither of which the store would write
        // itself.
        std::unique_ptr<engine::SqlitePrefs> storage = engine::SqlitePrefs::Open(dataDir.string());
        use(*storage);
        ASSERT_TRUE(storage->Save(nullptr));
    }

    fs::path root;
    fs::path dataDir;
};

// Ends in a stream expression, so a caller can add its own text with <<. It does not stop the test
// on failure.
#define EXPECT_OK(run) EXPECT_EQ((run).exitCode, 0) << (run).err

TEST_F(SaveTool, SetThenGetEveryTypeAsTheGameReadsIt)
{
    struct Case
    {
        std::vector<std::string> set; // arguments after "set"
        std::vector<std::string> get; // arguments after "get"
        // This can differ from what was typed: a long is printed as a quoted string, and the bool
        // false as 0.
        std::string printed;          // the store's JSON text of the held value
    };
    const Case cases[] = {
        {{"simple_bank_money", "1250", "--type", "int"}, {"simple_bank_money"}, "1250"},
        {{"while_away_time_stamp", "-9000000000", "--type", "long"},
         {"while_away_time_stamp"},
         "\"-9000000000\""},
        {{"upgrade_decay", "0.5", "--type", "float"}, {"upgrade_decay"}, "0.5"},
        {{"MUSIC_ENABLED", "false", "--type", "bool"}, {"MUSIC_ENABLED"}, "0"},
        {{"current_cosmetic", "red \"cap\"", "--type", "string"},
         {"current_cosmetic"},
         "\"red \\\"cap\\\"\""},
        {{"upgrade_manager_upgrade", "3", "--type", "int", "--sub", "2"},
         {"upgrade_manager_upgrade", "2"},
         "3"},
        {{"progress_manager_level_index", "-7", "--type", "int"}, {"progress_manager_level_index"}, "-7"},
    };
    // All cases write to the same save, one after another, so the reads through the store further
    // down also show that no later set disturbed an earlier value.
    for (const Case& c : cases)
    {
        std::vector<std::string> set = {"set"};
        set.insert(set.end(), c.set.begin(), c.set.end());
        const ToolRun written = Run(set);
        EXPECT_OK(written) << c.set[0];
        EXPECT_EQ(written.out, "") << c.set[0];

        std::vector<std::string> get = {"get"};
        get.insert(get.end(), c.get.begin(), c.get.end());
        const ToolRun read = Run(get);
        EXPECT_OK(read) << c.set[0];
        EXPECT_EQ(read.out, c.printed + "\n") << c.set[0];
    }

    AsTheGame([](SaveDataManager& store, engine::PrefsStorage&) {
        EXPECT_EQ(store.GetInt("simple_bank_money"), 1250);
        EXPECT_EQ(store.GetLong("while_away_time_stamp"), -9000000000LL);
        EXPECT_EQ(store.GetFloat("upgrade_decay"), 0.5f);
        // The default is true, so a false result can only come from the stored value.
        EXPECT_FALSE(store.GetBool("MUSIC_ENABLED", {}, true));
        EXPECT_EQ(store.GetString("current_cosmetic"), "red \"cap\"");
        EXPECT_EQ(store.GetInt("upgrade_manager_upgrade", "2"), 3);
        // The value 3 was stored under sub-key "2". Asking without a sub-key must give the default
        // -1, which shows that the two are separate entries.
        EXPECT_EQ(store.GetInt("upgrade_manager_upgrade", {}, -1), -1);
        EXPECT_EQ(store.GetInt("progress_manager_level_index"), -7);
    });
}

TEST_F(SaveTool, ListShowsBucketsTheirKeysAndEntriesOutsideThem)
{
    AsTheGame([](SaveDataManager& store, engine::PrefsStorage&) {
        store.SetInt("simple_bank_money", {}, 40);
        store.SetInt("upgrade_manager_upgrade", "12", 1);
        store.SetString("vendor_id", {}, "abc");
    });
    // Written past the store, so this entry lies in no bucket and has to show up in the list's
    // last section.
    WithStorage([](engine::PrefsStorage& storage) { storage.SetInt("best_score", 99); });

    const ToolRun run = Run({"list"});
    EXPECT_OK(run);
    const std::string& out = run.out;
    EXPECT_NE(out.find("BUCKET_DEVICE (1 key)\n  vendor_id string\n"), std::string::npos) << out;
    // Key and sub-key are stored joined, as upgrade_manager_upgrade12. The tool has to recognise
    // the known key at the front and report the remaining "12" as the sub-key.
    EXPECT_NE(out.find("BUCKET_GAMEPLAYSUBMODULE (2 keys)\n"
                       "  simple_bank_money int\n"
                       "  upgrade_manager_upgrade12 int (upgrade_manager_upgrade with sub-key \"12\")\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("BUCKET_GAMEPLAY (not stored)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("pre-bucket entries\n  best_score int (read by BUCKET_GAMEPLAYSUBMODULE"),
              std::string::npos)
        << out;
    // Every bucket the game creates is listed, each once, on an unindented line.
    size_t headers = 0;
    // Cuts the text before the pre-bucket section, whose own unindented heading would otherwise be
    // counted as a thirteenth bucket.
    std::istringstream lines(out.substr(0, out.find("pre-bucket")));
    for (std::string line; std::getline(lines, line);)
    {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test:
        // indented key lines add 0, bucket lines add 1.
        headers += line.rfind("  ", 0) == 0 ? 0 : 1;
    }
    EXPECT_EQ(headers, 12u) << out;
}

TEST_F(SaveTool, GetFallsBackToThePreBucketEntryLikeTheGame)
{
    // No bucket document exists here, only the raw entry. The tool prints the bare value on
    // standard output and mentions where it came from on standard error.
    WithStorage([](engine::PrefsStorage& storage) { storage.SetInt("simple_bank_money", 500); });
    const ToolRun run = Run({"get", "simple_bank_money"});
    EXPECT_OK(run);
    EXPECT_EQ(run.out, "500\n");
    EXPECT_NE(run.err.find("pre-bucket entry"), std::string::npos) << run.err;
}

TEST_F(SaveTool, DeleteRemovesTheValueAndItsPreBucketEntry)
{
    AsTheGame([](SaveDataManager& store, engine::PrefsStorage&) {
        store.SetInt("simple_bank_money", {}, 40);
        store.SetInt("upgrade_manager_upgrade", "2", 5);
    });
    // Now the bucket holds 40 and the raw entry 500. If delete removed only the bucket's value,
    // the later get would fall back to the raw entry, print 500 and exit with 0.
    WithStorage([](engine::PrefsStorage& storage) { storage.SetInt("simple_bank_money", 500); });

    EXPECT_OK(Run({"delete", "upgrade_manager_upgrade", "2"}));
    EXPECT_OK(Run({"delete", "simple_bank_money"}));

    for (const std::vector<std::string>& get :
         {std::vector<std::string>{"get", "simple_bank_money"},
          std::vector<std::string>{"get", "upgrade_manager_upgrade", "2"}})
    {
        const ToolRun run = Run(get);
        EXPECT_EQ(run.exitCode, 1) << get[1];
        EXPECT_NE(run.err.find("nothing stored"), std::string::npos) << run.err;
    }
    const ToolRun again = Run({"delete", "simple_bank_money"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, "grondal-save: nothing stored under \"simple_bank_money\"; nothing deleted\n");
    // Looks from both sides: the store must fall through to the default -1, and the raw storage
    // must no longer know the key.
    AsTheGame([](SaveDataManager& store, engine::PrefsStorage& storage) {
        EXPECT_EQ(store.GetInt("simple_bank_money", {}, -1), -1);
        EXPECT_FALSE(storage.HasKey("simple_bank_money"));
    });
}

TEST_F(SaveTool, DumpWritesEveryBucketAsReadableJson)
{
    AsTheGame([](SaveDataManager& store, engine::PrefsStorage&) {
        store.SetInt("simple_bank_money", {}, 40);
        store.SetFloat("upgrade_decay", {}, 0.25f);
        store.SetList<std::string>("unlocked_items", {}, {"hat"});
    });

    const ToolRun run = Run({"dump"});
    EXPECT_OK(run);
    const nlohmann::json dump = nlohmann::json::parse(run.out);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump.size(), 12u);
    EXPECT_EQ(dump["BUCKET_GAMEPLAYSUBMODULE"]["simple_bank_money"], 40);
    // 0.25 is exact in binary, so the stored float and this double compare equal without a
    // tolerance.
    EXPECT_EQ(dump["BUCKET_GAMEPLAYSUBMODULE"]["upgrade_decay"], 0.25);
    // Lists are stored as the text of their holder record.
    EXPECT_EQ(dump["BUCKET_GAMEPLAYSUBMODULE"]["unlocked_items"], "{\"savedList\":[\"hat\"]}");
    // Indexing a missing member of a non-const json object inserts null, so is_object() is what
    // tells an empty bucket from one that the dump left out.
    EXPECT_TRUE(dump["BUCKET_GAMEPLAY"].is_object() && dump["BUCKET_GAMEPLAY"].empty());
    // Indented, one member a line.
    EXPECT_NE(run.out.find("\n  \"BUCKET_GAMEPLAYSUBMODULE\": {\n    \"simple_bank_money\": 40,\n"),
              std::string::npos)
        << run.out;
}

TEST_F(SaveTool, CheckNamesACorruptBucketAndLeavesTheSaveAsItIs)
{
    AsTheGame(
        [](SaveDataManager& store, engine::PrefsStorage&) { store.SetInt("simple_bank_money", {}, 40); });
    // The healthy run comes first, so the failure below can be put down to the damaged bucket
    // alone.
    const ToolRun healthy = Run({"check"});
    EXPECT_OK(healthy);
    EXPECT_NE(healthy.out.find("ok BUCKET_GAMEPLAYSUBMODULE (1 key)\n"), std::string::npos) << healthy.out;

    // The text stops before its closing brace, so it cannot be parsed as JSON. The other bucket is
    // left untouched and must still be reported as ok.
    WithStorage(
        [](engine::PrefsStorage& storage) { storage.SetString("BUCKET_CORE", "{\"compressed\": true"); });
    const ToolRun run = Run({"check"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("corrupt BUCKET_CORE: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("ok BUCKET_GAMEPLAYSUBMODULE"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "grondal-save: 1 corrupt bucket: BUCKET_CORE\n");

    // Reading commands report it too; writing commands refuse rather than rewrite it.
    EXPECT_EQ(Run({"dump"}).exitCode, 1);
    EXPECT_EQ(Run({"list"}).exitCode, 1);
    EXPECT_EQ(Run({"get", "PUSH_NOTIFICATION_COUNT"}).exitCode, 1);
    // The key belongs to BUCKET_GAMEPLAYSUBMODULE, which is healthy. The command is refused all
    // the same, because another bucket of the same save is corrupt.
    const ToolRun set = Run({"set", "simple_bank_money", "1", "--type", "int"});
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_NE(set.err.find("BUCKET_CORE"), std::string::npos) << set.err;
    EXPECT_EQ(LineCount(set.err), 1u) << set.err;

    // Nothing moved aside, nothing rewritten.
    std::unique_ptr<engine::SqlitePrefs> storage =
        engine::SqlitePrefs::Open(dataDir.string(), engine::SqlitePrefsOptions{true});
    // Compares the exact damaged text, so even a well-meant repair by one of the commands above
    // would fail here.
    EXPECT_EQ(storage->GetString("BUCKET_CORE", ""), "{\"compressed\": true");
    for (const std::string& key : storage->Keys())
    {
        EXPECT_EQ(key.find(".corrupt"), std::string::npos) << key;
    }
}

TEST_F(SaveTool, DecodeAndEncodeRoundTripAStoredDocument)
{
    AsTheGame([](SaveDataManager& store, engine::PrefsStorage&) {
        store.SetInt("simple_bank_money", {}, 40);
        store.SetLong("while_away_time_stamp", {}, 1700000000123LL);
        store.SetString("current_cosmetic", {}, "caf\xc3\xa9");
    });
    std::string stored;
    {
        std::unique_ptr<engine::SqlitePrefs> storage =
            engine::SqlitePrefs::Open(dataDir.string(), engine::SqlitePrefsOptions{true});
        // The storage lives only in this block, so the data dir is free again before the tool
        // runs. The document itself is handed over on standard input.
        stored = storage->GetString("BUCKET_GAMEPLAYSUBMODULE", "");
    }
    ASSERT_FALSE(stored.empty());

    const ToolRun decoded = Run({"decode"}, stored);
    EXPECT_OK(decoded);
    // The store's own compact form: sorted members, ", " between them, non-ASCII as \u escapes.
    const std::string table = "{\"current_cosmetic\":\"caf\\u00e9\", \"simple_bank_money\":40, "
                              "\"while_away_time_stamp\":\"1700000000123\"}";
    EXPECT_EQ(decoded.out, table + "\n");

    // Feeds the decoded text back as it was printed, trailing newline included, so encode has to
    // accept decode's output unchanged.
    const ToolRun encoded = Run({"encode"}, decoded.out);
    EXPECT_OK(encoded);
    const ToolRun again = Run({"decode"}, encoded.out);
    EXPECT_OK(again);
    // The round trip is judged by the decoded tables. The two encoded documents are never compared
    // with each other, so they may differ in their bytes.
    EXPECT_EQ(again.out, decoded.out);
    // The same table reads back from the tool's document as from the store's.
    EXPECT_EQ(VQCore::SaveData::BucketDocument::Decode(encoded.out),
              VQCore::SaveData::BucketDocument::Decode(stored));
}

TEST_F(SaveTool, DecodeAndEncodeRejectWhatIsNotADocumentOrTable)
{
    struct Case
    {
        const char* command;
        std::string input;
        const char* says;
    };
    const Case cases[] = {
        {"decode", "not json", "is not a bucket document"},
        {"decode", "{\"compressed\": true, \"data\": \"!!!\"}", "is not a bucket document"},
        {"encode", "[1, 2]", "is a JSON list, not a table"},
        {"encode", "{\"a\": ", "is not JSON"},
    };
    for (const Case& c : cases)
    {
        // Runs with no --data-dir at all: both commands work on standard input alone.
        const ToolRun run = Run({c.command}, c.input, false);
        EXPECT_EQ(run.exitCode, 1) << c.input;
        EXPECT_EQ(run.out, "") << c.input;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    }
}

TEST_F(SaveTool, BadCommandLinesAndMissingValuesAreOneLineErrors)
{
    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    // The number cases sit at the edges of their types: 2147483648 is one more than the largest
    // 32-bit integer, and 1e39 lies above the largest float, about 3.4e38. 1e3 is refused for a
    // long although it equals 1000, and 12abc although it starts with digits.
    const Case cases[] = {
        {{}, 2, "no command given"},
        {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
        {{"list", "--verbose"}, 2, "unknown flag '--verbose'"},
        {{"list", "--data-dir"}, 2, "--data-dir needs a value"},
        {{"get"}, 2, "get is missing arguments"},
        {{"get", "a", "b", "c"}, 2, "get has too many arguments"},
        {{"delete"}, 2, "delete is missing arguments"},
        {{"set", "simple_bank_money"}, 2, "set is missing arguments"},
        {{"set", "simple_bank_money", "5"}, 2, "set needs --type"},
        {{"set", "simple_bank_money", "5", "--type", "double"},
         2,
         "--type must be int, long, float, bool or string"},
        {{"set", "simple_bank_money", "5", "--type"}, 2, "--type needs a value"},
        {{"set", "simple_bank_money", "12abc", "--type", "int"}, 2, "'12abc' is not a 32-bit integer"},
        {{"set", "simple_bank_money", "2147483648", "--type", "int"}, 2, "is not a 32-bit integer"},
        {{"set", "while_away_time_stamp", "1e3", "--type", "long"}, 2, "is not a 64-bit integer"},
        {{"set", "upgrade_decay", "nan", "--type", "float"}, 2, "is not a finite 32-bit float"},
        {{"set", "upgrade_decay", "1e39", "--type", "float"}, 2, "is not a finite 32-bit float"},
        {{"set", "MUSIC_ENABLED", "yes", "--type", "bool"}, 2, "is not a bool"},
        {{"get", "simple_bank_money", "--type", "int"}, 2, "--type goes only with set"},
        {{"set", "no_such_key", "1", "--type", "int"}, 1, "belongs to no bucket"},
        {{"get", "no_such_key"}, 1, "belongs to no bucket"},
        {{"get", "simple_bank_money"}, 1, "nothing stored under \"simple_bank_money\""},
        {{"delete", "simple_bank_money"}, 1, "nothing stored under \"simple_bank_money\""},
    };
    // A data dir that holds a save, so that only the command line is wrong.
    AsTheGame([](SaveDataManager&, engine::PrefsStorage&) {});
    // The cases share one save. The last get and delete find nothing under simple_bank_money only
    // because every set before them was refused without writing.
    for (const Case& c : cases)
    {
        const ToolRun run = Run(c.args);
        // args is empty in the first case, where reading args[0] would be out of bounds.
        const std::string name = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(run.exitCode, c.exitCode) << name << ": " << run.err;
        EXPECT_EQ(run.out, "") << name;
        EXPECT_EQ(run.err.rfind("grondal-save: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    }

    // The arguments name their own data dir, placed before the command, so the fixture's is left
    // out. The folder must still be missing afterwards: list may not create what it was asked to
    // read.
    const ToolRun noSave = Run({"--data-dir", (root / "nothing-here").string(), "list"}, "", false);
    EXPECT_EQ(noSave.exitCode, 1);
    EXPECT_NE(noSave.err.find("does not exist"), std::string::npos) << noSave.err;
    EXPECT_FALSE(fs::exists(root / "nothing-here"));
}

TEST_F(SaveTool, RefusesADataDirThatARunningGameHolds)
{
    AsTheGame(
        [](SaveDataManager& store, engine::PrefsStorage&) { store.SetInt("simple_bank_money", {}, 40); });

    // The child holds the data dir open, as the game does, until the pipe to it closes.
    int ready[2];
    // The ready pipe carries one byte from the child once it holds the data dir. Nothing is ever
    // written to release: closing its write end is the signal to let go.
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(ready[0]);
        // The child has to drop its copy of this write end. While it is open, the child's own read
        // on release would never reach end of file.
        close(release[1]);
        int code = 0;
        // No exception may leave this block, or the forked copy of the test program would go on
        // running tests. The exit codes tell the failures apart: 3 when the ready byte could not
        // be sent, 4 when something threw.
        try
        {
            auto held = engine::SqlitePrefs::Open(dataDir.string());
            const char byte = 'r';
            code = write(ready[1], &byte, 1) == 1 ? 0 : 3;
            char ignored = 0;
            // Blocks until the parent closes its end and read returns 0. The storage stays open
            // all that time and is released when the try block ends.
            while (read(release[0], &ignored, 1) > 0)
            {}
        } catch (...)
        {
            code = 4;
        }
        // Leaves without running exit handlers or flushing the stdio buffers copied from the
        // parent, which could otherwise be printed twice.
        _exit(code);
    }
    // With the parent's copy closed, a child that ends without writing makes the read below return
    // 0 at once instead of waiting forever.
    close(ready[1]);
    close(release[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child could not open the data dir";

    // Both runs happen while the child holds the dir: one command that writes and one that only
    // reads, and both are expected to be refused.
    const ToolRun set = Run({"set", "simple_bank_money", "99", "--type", "int"});
    const ToolRun list = Run({"list"});

    // Has to come before waitpid: the child ends only after this close, so the other order would
    // leave both processes waiting for each other.
    close(release[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(ready[0]);

    for (const ToolRun* run : {&set, &list})
    {
        EXPECT_EQ(run->exitCode, 1) << run->err;
        EXPECT_NE(run->err.find("in use by another process"), std::string::npos) << run->err;
        EXPECT_EQ(LineCount(run->err), 1u) << run->err;
    }
    // Once the game has quit the tool reads the value it could not change.
    const ToolRun get = Run({"get", "simple_bank_money"});
    EXPECT_OK(get);
    // Still 40 and not 99, so the refused set changed nothing.
    EXPECT_EQ(get.out, "40\n");
}

TEST_F(SaveTool, SetAppliesTheGamesMigrationOfOldProgress)
{
    WithStorage([](engine::PrefsStorage& storage) { storage.SetInt("progress_manager_level", 4); });
    // Sets an unrelated key. The migration comes along with it: afterwards the old level 4 is
    // found under progress_manager_level_index and the old key is gone.
    EXPECT_OK(Run({"set", "simple_bank_money", "10", "--type", "int"}));
    EXPECT_EQ(Run({"get", "progress_manager_level_index"}).out, "4\n");
    const ToolRun old = Run({"get", "progress_manager_level"});
    EXPECT_EQ(old.exitCode, 1) << old.out;
}

} // namespace

// A data dir a hostile tester prepared: the game and `check` give the same verdict, and neither
// calls a good save corrupt.
TEST_F(SaveTool, CheckAndTheGameJudgeAHostileDataDirAlike)
{
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        // Kept apart from checkExit because the two can differ: with an integer in place of a
        // bucket's text the game still runs and exits with 0, while check reports the bucket and
        // exits with 1.
        int gameExit;
        int checkExit;
        const char* said; // by both, on their error streams or in the check's report
    };
    const Case cases[] = {
        {"an integer where a bucket's text belongs",
         [this] { WithStorage([](engine::PrefsStorage& storage) { storage.SetInt("BUCKET_CORE", 7); }); }, 0,
         1, "BUCKET_CORE"},
        {"another program's database",
         [this] {
             fs::create_directories(dataDir);
             fs::copy_file(fs::path(GRONDAL_FIXTURES_DIR) / "store" / "other-program.sqlite3",
                           dataDir / engine::SqlitePrefs::FILE_NAME);
         },
         1, 1, "another program's database (it holds table users)"},
        {"a zero-byte preferences file",
         [this] {
             fs::create_directories(dataDir);
             // Opening the stream for writing creates the file, and nothing is written to it, so
             // it stays at 0 bytes.
             std::ofstream(dataDir / engine::SqlitePrefs::FILE_NAME);
         },
         0, 0, "empty (0 bytes)"},
        {"a lock that is a folder",
         [this] {
             // Opening the storage first gives a real save. The lock file is then removed to make
             // its name free for the folder.
             WithStorage([](engine::PrefsStorage& storage) { storage.SetInt("x", 1); });
             fs::remove(dataDir / engine::SqlitePrefs::LOCK_FILE_NAME);
             fs::create_directories(dataDir / engine::SqlitePrefs::LOCK_FILE_NAME);
         },
         1, 1, "prefs.lock is a folder"},
        {"a float beyond the float range",
         [this] {
             WithStorage([](engine::PrefsStorage& storage) {
                 // The offset counts from 0: the text up to and including the colon after "attr"
                 // takes positions 0 to 36, so the number starts at 37. The value is mentioned,
                 // yet both programs still exit with 0.
                 storage.SetString("BUCKET_CORE", R"({"PUSH_NOTIFICATION_COUNT":2, "attr":1.0E+39})");
             });
         },
         0, 0, "'1.0E+39' at offset 37 is beyond the float range"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // Each case starts with no data dir, so nothing prepared for one can affect the next.
        fs::remove_all(dataDir, ignored);
        c.prepare();

        // The check goes first, on the dir exactly as prepared, since the game opens the save for
        // its own use and could change it.
        const ToolRun check = Run({"check"});
        EXPECT_EQ(check.exitCode, c.checkExit) << check.out << check.err;
        // The two streams are joined because the expected words may stand in the report or in the
        // error message, depending on the case.
        EXPECT_NE((check.out + check.err).find(c.said), std::string::npos) << check.out << check.err;

        const e2e::ProcessResult game =
            e2e::Run(std::string(GRONDAL_APP) + " --headless --frames 3 --fixed-dt 0.016666667 --data-dir " +
                     ShellQuoted(dataDir.string()) + " 2>&1 </dev/null");
        EXPECT_EQ(game.exitCode, c.gameExit) << game.output;
        EXPECT_NE(game.output.find(c.said), std::string::npos) << game.output;
        EXPECT_EQ(game.output.find("move it aside"), std::string::npos) << game.output;
    }
}

TEST_F(SaveTool, AReadOnlyDataDirIsNotCalledCorruptAndCanStillBeChecked)
{
    AsTheGame(
        [](SaveDataManager& store, engine::PrefsStorage&) { store.SetInt("simple_bank_money", {}, 40); });
    for (const char* file : {engine::SqlitePrefs::FILE_NAME, engine::SqlitePrefs::LOCK_FILE_NAME})
        fs::permissions(dataDir / file, fs::perms(0444));
    // Without write permission on the folder, no file can be created, renamed or deleted in it,
    // whatever the modes of the files themselves.
    fs::permissions(dataDir, fs::perms(0555));
    // mkdtemp makes a folder that only its owner may enter. Another user, as in the root case
    // below, needs this to reach dataDir at all.
    fs::permissions(root, fs::perms(0755));
    // Root may write anything: run as nobody then.
    const std::string asUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const e2e::ProcessResult game =
        e2e::Run(asUser + GRONDAL_APP + " --headless --frames 3 --fixed-dt 0.016666667 --data-dir " +
                 ShellQuoted(dataDir.string()) + " 2>&1 </dev/null");
    EXPECT_EQ(game.exitCode, 1) << game.output;
    EXPECT_NE(game.output.find("is read-only or not ours to write"), std::string::npos) << game.output;
    EXPECT_EQ(game.output.find("corrupt"), std::string::npos) << game.output;
    EXPECT_EQ(game.output.find("move it aside"), std::string::npos) << game.output;

    // Calls e2e::Run directly, because the fixture's Run has no place for the user switch in front
    // of the program.
    const e2e::ProcessResult check = e2e::Run(asUser + ShellQuoted(ToolPath().string()) + " --data-dir " +
                                              ShellQuoted(dataDir.string()) + " check 2>&1");
    // The same dir that stops the game with exit code 1 passes the check, so reading a save does
    // not depend on being able to write it.
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("ok BUCKET_GAMEPLAYSUBMODULE (1 key)"), std::string::npos) << check.output;
    // Deleting files needs write permission on their folder, so TearDown could not empty dataDir
    // without this. The checks above are all non-fatal, so a failed one does not skip this line.
    fs::permissions(dataDir, fs::perms(0755));
}
