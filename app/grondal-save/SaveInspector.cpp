/*
 * Runs one command on the stored save buckets and returns its exit code. Run sends decode and
 * encode to work on standard input, set and delete to RunWriting, and the rest to RunReading.
 * m_registry, a store over empty memory, only tells which buckets and keys exist; ReadBuckets
 * joins its bucket list with the real storage for list, dump, check and the corruption test ahead
 * of a write. List, dump and check print their whole result before reporting corrupt buckets, so
 * one bad bucket does not hide the others.
 */
#include "SaveInspector.h"

#include "ReadableJson.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SqlitePrefs.h"
#include "game/save/ProjectSaveDataInterface.h"
#include "services/store/BucketDocument.h"
#include "services/store/JsonSerializer.h"

#include <cmath>
#include <iterator>
#include <map>
#include <set>

using VQCore::SaveData::BucketBase;
using VQCore::SaveData::BucketDocument;
using VQCore::SaveData::SaveDataManager;
using VQCore::Utils::JsonSerializer;
using VQCore::Utils::JsonValue;

namespace {

// The typed preference entry under a key, told apart by reading it with two different defaults
// (a read of another type gives the default).
std::optional<JsonValue> PreferenceEntry(const engine::PrefsStorage& storage, const std::string& key)
{
    // A missing key has to be ruled out first: every read would give its default, and the key
    // would pass as the float 0.
    if (!storage.HasKey(key))
    {
        return std::nullopt;
    }
    // Equal results for the defaults 0 and 1 prove a stored int: an int 5 reads as 5 both times,
    // while a string reads as 0 and then 1 and falls through.
    if (const int value = storage.GetInt(key, 0); value == storage.GetInt(key, 1))
    {
        return JsonValue(static_cast<std::int32_t>(value));
    }
    if (const std::string value = storage.GetString(key, ""); value == storage.GetString(key, "x"))
    {
        return JsonValue(value);
    }
    // Neither an int nor a string, so a float is what remains.
    return JsonValue(storage.GetFloat(key, 0.0f));
}

std::string StdinText()
{
    std::string text;
    char buffer[65536];
    size_t read = 0;
    // Appends by the count read, not up to a terminator, so zero bytes in the input are kept.
    while ((read = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
    {
        text.append(buffer, read);
    }
    return text;
}

// Goes through the serializer, so quotes and line breaks inside a key are escaped and a message
// stays on one line.
std::string Quoted(const std::string& text)
{
    return ReadableJson::Scalar(JsonValue(text));
}

std::string KeyCount(size_t count)
{
    return std::to_string(count) + (count == 1 ? " key" : " keys");
}

} // namespace

// m_registry is built from m_registryStorage, so the storage must stay declared before it in the
// class.
SaveInspector::SaveInspector(std::FILE* out, std::FILE* err)
    : m_out(out), m_err(err), m_registryStorage(std::make_shared<engine::MemoryPrefs>()),
      m_registry(m_registryStorage)
{
    // The same project interface that RunWriting gives the real store, so both resolve a key to
    // the same bucket.
    m_registry.Initialise(&ProjectSaveDataInterface::Instance());
}

int SaveInspector::Run(const SaveToolOptions& options)
{
    // These two work on standard input alone and are handled before anything uses options.dataDir.
    if (options.command == "decode")
    {
        return Decode();
    }
    if (options.command == "encode")
    {
        return Encode();
    }
    if (options.command == "set" || options.command == "delete")
    {
        return RunWriting(options);
    }
    return RunReading(options);
}

int SaveInspector::RunReading(const SaveToolOptions& options)
{
    std::unique_ptr<engine::SqlitePrefs> storage;
    try
    {
        engine::SqlitePrefsOptions openOptions;
        // Has to be set before Open. RunWriting opens without it because it must save.
        openOptions.readOnly = true;
        storage = engine::SqlitePrefs::Open(options.dataDir, openOptions);
    } catch (const engine::PrefsError& e)
    {
        return Fail(std::string(e.what()) + " (is the game running on it, or is it the wrong --data-dir?)");
    }
    // Only a note on the error stream; the command still runs and decides the exit code.
    if (storage->wasEmpty())
    {
        std::fprintf(
            m_err, "grondal-save: note: %s is empty (0 bytes); the game takes it as new, empty preferences\n",
            storage->path().c_str());
    }
    if (options.command == "list")
    {
        return List(*storage);
    }
    if (options.command == "get")
    {
        // The parser has checked the argument count, so args[0] exists and only the optional
        // sub-key needs a default.
        return Get(*storage, options.args[0], options.args.size() > 1 ? options.args[1] : std::string());
    }
    if (options.command == "dump")
    {
        return Dump(*storage);
    }
    // Whatever was not matched above ends up here, so a new reading command needs its own branch
    // before this line.
    return Check(*storage);
}

int SaveInspector::RunWriting(const SaveToolOptions& options)
{
    const std::string& key = options.args[0];
    // Asked of the registry before the storage is opened, so an unknown key fails without touching
    // the data dir.
    const BucketBase* owner = m_registry.GetBucketForKey(key);
    if (owner == nullptr)
    {
        return Fail("key " + Quoted(key) +
                    " belongs to no bucket, so the game never reads it; nothing written");
    }
    std::shared_ptr<engine::SqlitePrefs> storage;
    try
    {
        storage = engine::SqlitePrefs::Open(options.dataDir);
    } catch (const engine::PrefsError& e)
    {
        return Fail(std::string(e.what()) + "; nothing written (quit the game first)");
    }
    // Loading a corrupt bucket would set its text aside and write it back empty: that is the
    // game's call to make, not a side effect of changing some other value.
    std::vector<std::string> corrupt;
    for (const StoredBucket& stored : ReadBuckets(*storage))
    {
        if (!stored.table)
        {
            corrupt.push_back(stored.bucketKey + " (" + stored.error + ")");
        }
    }
    if (!corrupt.empty())
    {
        std::string names;
        for (const std::string& name : corrupt)
        {
            names += (names.empty() ? "" : ", ") + name;
        }
        return Fail("corrupt bucket " + names + "; nothing written (see check)");
    }
    // The corruption pass has to stay ahead of this store, which is what loads the buckets from
    // the real storage.
    SaveDataManager store(storage);
    store.Initialise(&ProjectSaveDataInterface::Instance());
    // The sub-key comes from different places: Set reads options.subKey, filled by --sub, because
    // its second argument is the value, while Delete takes its second argument.
    const int result = options.command == "set"
                           ? Set(store, options)
                           : Delete(store, key, options.args.size() > 1 ? options.args[1] : std::string());
    // A refused value or a missing key returns here, so Save is not called after a failed change.
    if (result != EXIT_OK)
    {
        return result;
    }
    std::string error;
    if (!store.Save(&error))
    {
        return Fail("the save could not be written: " + error);
    }
    return EXIT_OK;
}

std::vector<SaveInspector::StoredBucket> SaveInspector::ReadBuckets(const engine::PrefsStorage& storage) const
{
    std::vector<StoredBucket> result;
    // Walks the registry's buckets, not the storage's keys, so each known bucket gives one entry
    // even when nothing is stored for it.
    for (const BucketBase* bucket : m_registry.GetBuckets())
    {
        StoredBucket stored;
        // Borrowed from m_registry, so the entries must not outlive the inspector.
        stored.bucket = bucket;
        stored.bucketKey = bucket->GetBucketKey();
        // Kept apart from the table because an absent bucket and a stored empty one can both show
        // an empty table; List uses it to tell "(not stored)" from "(empty)".
        stored.stored = storage.HasKey(stored.bucketKey);
        // Read as the game's load reads it, so both call the same entries corrupt.
        stored.table = BucketBase::ReadStoredTable(storage, stored.bucketKey, &stored.mends, &stored.error);
        result.push_back(std::move(stored));
    }
    return result;
}

// Finds the longest registered key that the stored key starts with. If "Level" and "LevelStars"
// are both registered, "LevelStars3" matches each of them and gives "LevelStars", which leaves "3"
// as the sub-key. The first match would not do, as it could be the shorter one.
std::string SaveInspector::RegisteredKeyOf(const BucketBase& bucket, const std::string& storedKey) const
{
    std::string best;
    for (const std::string& key : m_registry.GetRegisteredKeys(bucket))
    {
        if (key.size() > best.size() && storedKey.compare(0, key.size(), key) == 0)
        {
            best = key;
        }
    }
    return best;
}

// Works in two passes: first the known buckets with their values, then each remaining storage key,
// sorted into one of three groups. A corrupt bucket is listed with its reason and the walk goes
// on.
int SaveInspector::List(engine::MemoryPrefs& storage)
{
    std::string text;
    std::vector<std::string> corrupt;
    std::set<std::string> bucketKeys;
    for (const StoredBucket& stored : ReadBuckets(storage))
    {
        // Recorded before the corruption test, so a corrupt bucket is not listed a second time
        // among the other entries.
        bucketKeys.insert(stored.bucketKey);
        text += stored.bucketKey;
        if (!stored.table)
        {
            text += " (corrupt: " + stored.error + ")\n";
            corrupt.push_back(stored.bucketKey);
            continue;
        }
        if (stored.table->empty())
        {
            text += stored.stored ? " (empty)\n" : " (not stored)\n";
            continue;
        }
        text += " (" + KeyCount(stored.table->size()) + ")\n";
        for (const auto& [key, value] : *stored.table)
        {
            text += "  " + key + " " + JsonValue::TypeName(value.type());
            // There are three outcomes: no registered key fits, the stored key is itself
            // registered and gets no remark, or it is a registered key followed by a sub-key.
            const std::string registered = RegisteredKeyOf(*stored.bucket, key);
            if (registered.empty())
            {
                text += " (not registered: the game never reads it)";
            }
            else if (registered != key)
            {
                text += " (" + registered + " with sub-key " + Quoted(key.substr(registered.size())) + ")";
            }
            text += '\n';
        }
    }

    // Entries outside the buckets: values from before buckets existed (still read as fallbacks),
    // copies of corrupt texts an earlier load kept aside, and anything else.
    std::map<std::string, std::string> copyOf;
    for (const BucketBase* bucket : m_registry.GetBuckets())
    {
        for (const std::string& copyKey : BucketBase::CorruptCopyKeys(bucket->GetBucketKey()))
        {
            // These are only the names a copy could have; the walk over the storage keys below
            // finds which exist.
            copyOf[copyKey] = bucket->GetBucketKey();
        }
    }
    std::string legacy;
    std::string kept;
    std::string other;
    for (const std::string& key : storage.Keys())
    {
        if (bucketKeys.count(key) != 0)
        {
            continue;
        }
        // The order of the tests decides the group: a key that a bucket claims is listed as a
        // pre-bucket entry before the copy names are looked at.
        if (const BucketBase* owner = m_registry.GetBucketForKey(key))
        {
            const std::optional<JsonValue> value = PreferenceEntry(storage, key);
            // The key came from the storage's own key list, so the entry exists and the optional
            // can be read without a check.
            legacy += "  " + key + " " + JsonValue::TypeName(value->type()) + " (read by " +
                      owner->GetBucketKey() + " while the bucket has no value)\n";
        }
        else if (const auto it = copyOf.find(key); it != copyOf.end())
        {
            kept += "  " + key + " (an earlier corrupt text of " + it->second + ")\n";
        }
        else
        {
            other += "  " + key + "\n";
        }
    }
    if (!legacy.empty())
    {
        text += "pre-bucket entries\n" + legacy;
    }
    if (!kept.empty())
    {
        text += "kept-aside copies\n" + kept;
    }
    if (!other.empty())
    {
        text += "other entries\n" + other;
    }
    Print(text);
    return corrupt.empty() ? EXIT_OK : FailCorrupt(corrupt);
}

// Looks in the owning bucket first and then for a pre-bucket entry. A corrupt bucket fails before
// the fallback is tried, because it cannot be known whether the bucket held a newer value.
int SaveInspector::Get(engine::PrefsStorage& storage, const std::string& key, const std::string& subKey)
{
    const BucketBase* owner = m_registry.GetBucketForKey(key);
    if (owner == nullptr)
    {
        return Fail("key " + Quoted(key) + " belongs to no bucket, so the game never stores it");
    }
    const std::string bucketKey = owner->GetBucketKey();
    std::string error;
    const std::optional<JsonValue::Table> table =
        BucketBase::ReadStoredTable(storage, bucketKey, nullptr, &error);
    if (!table)
    {
        return Fail("bucket " + bucketKey + " is corrupt (" + error + ")");
    }
    // Joined by the store's own rule, so the lookup uses the same name the store writes under.
    const std::string storedKey = SaveDataManager::StoredKey(key, subKey);
    if (const auto it = table->find(storedKey); it != table->end())
    {
        Print(ReadableJson::Scalar(it->second) + "\n");
        return EXIT_OK;
    }
    // The store's fallback for values written before buckets existed: always the bare key.
    if (const std::optional<JsonValue> legacy = PreferenceEntry(storage, key))
    {
        // Only the value goes to the output stream; the note that it is a fallback goes to the
        // error stream, so a script reading the output gets the value alone.
        Print(ReadableJson::Scalar(*legacy) + "\n");
        std::fprintf(m_err, "grondal-save: note: %s is not in bucket %s; this is the pre-bucket entry %s\n",
                     Quoted(storedKey).c_str(), bucketKey.c_str(), Quoted(key).c_str());
        return EXIT_OK;
    }
    return Fail("nothing stored under " + Quoted(storedKey) + " in bucket " + bucketKey);
}

int SaveInspector::Set(SaveDataManager& store, const SaveToolOptions& options)
{
    using ValueType = SaveToolOptions::ValueType;
    const std::string& key = options.args[0];
    const SaveToolOptions::TypedValue& value = options.value;
    // Stays false if no case matches, which is then reported as a refusal.
    bool written = false;
    // Each case reads only the field that ParseValue filled for that type; the other fields still
    // hold their defaults.
    switch (value.type)
    {
    case ValueType::INT:
        written = store.SetInt(key, options.subKey, value.intValue);
        break;
    case ValueType::LONG:
        written = store.SetLong(key, options.subKey, value.longValue);
        break;
    case ValueType::FLOAT:
        written = store.SetFloat(key, options.subKey, value.floatValue);
        break;
    case ValueType::BOOL:
        written = store.SetBool(key, options.subKey, value.boolValue);
        break;
    case ValueType::STRING:
        written = store.SetString(key, options.subKey, value.stringValue);
        break;
    }
    if (!written)
    {
        return Fail("the store refused the value for " +
                    Quoted(SaveDataManager::StoredKey(key, options.subKey)));
    }
    return EXIT_OK;
}

int SaveInspector::Delete(SaveDataManager& store, const std::string& key, const std::string& subKey)
{
    // A false result becomes a failure, which makes RunWriting return without saving.
    if (!store.DeleteKey(key, subKey))
    {
        return Fail("nothing stored under " + Quoted(SaveDataManager::StoredKey(key, subKey)) +
                    "; nothing deleted");
    }
    return EXIT_OK;
}

int SaveInspector::Dump(engine::PrefsStorage& storage)
{
    // The outer object is put together by hand, one member per bucket.
    std::string text = "{";
    std::vector<std::string> corrupt;
    bool first = true;
    for (const StoredBucket& stored : ReadBuckets(storage))
    {
        text += first ? "\n  " : ",\n  ";
        first = false;
        text += Quoted(stored.bucketKey) + ": ";
        if (stored.table)
        {
            // Level 1 puts the table's closing brace two spaces in, in line with its bucket key.
            ReadableJson::WriteTable(*stored.table, text, 1);
        }
        else
        {
            // Written as null so that the output is still one JSON object and the corrupt bucket
            // keeps its place in it.
            text += "null";
            corrupt.push_back(stored.bucketKey);
        }
    }
    text += "\n}\n";
    Print(text);
    return corrupt.empty() ? EXIT_OK : FailCorrupt(corrupt);
}

// Only a table that does not decode makes the result a failure. Mended values and kept copies are
// reported but leave the exit code at 0.
int SaveInspector::Check(engine::PrefsStorage& storage)
{
    std::string text;
    std::vector<std::string> corrupt;
    for (const StoredBucket& stored : ReadBuckets(storage))
    {
        if (!stored.table)
        {
            text += "corrupt " + stored.bucketKey + ": " + stored.error + "\n";
            corrupt.push_back(stored.bucketKey);
            continue;
        }
        text += "ok " + stored.bucketKey;
        text += stored.stored ? " (" + KeyCount(stored.table->size()) + ")\n" : " (not stored)\n";
        for (const std::string& mend : stored.mends)
        {
            text += "mended " + stored.bucketKey + ": " + mend + "\n";
        }
        // A corrupt bucket has already moved on through the continue above, so its kept copies are
        // not reported here.
        for (const std::string& copyKey : BucketBase::CorruptCopyKeys(stored.bucketKey))
        {
            if (storage.HasKey(copyKey))
            {
                text += "kept " + copyKey + " (an earlier corrupt text of " + stored.bucketKey + ")\n";
            }
        }
    }
    Print(text);
    return corrupt.empty() ? EXIT_OK : FailCorrupt(corrupt);
}

int SaveInspector::Decode()
{
    std::string error;
    const std::optional<JsonValue::Table> table = BucketDocument::Decode(StdinText(), &error);
    if (!table)
    {
        return Fail("standard input is not a bucket document: " + error);
    }
    std::string text;
    // Uses the store's serializer rather than ReadableJson, so a value without JSON text fails the
    // command instead of turning into a quoted note.
    if (!JsonSerializer::SerializeTableTo(*table, text, &error))
    {
        return Fail("the decoded table cannot be written: " + error);
    }
    Print(text + "\n");
    return EXIT_OK;
}

// The input must be JSON, then an object, then encodable; nothing reaches the output stream until
// all three hold.
int SaveInspector::Encode()
{
    std::string error;
    const std::optional<JsonValue> value = JsonSerializer::Deserialize(StdinText(), &error);
    if (!value)
    {
        return Fail("standard input is not JSON: " + error);
    }
    // Points into value, which therefore has to live until the encoding below is done.
    const JsonValue::Table* table = value->TryGet<JsonValue::Table>();
    if (table == nullptr)
    {
        return Fail(std::string("standard input is a JSON ") + JsonValue::TypeName(value->type()) +
                    ", not a table (a JSON object)");
    }
    const std::optional<std::string> document = BucketDocument::Encode(*table, &error);
    if (!document)
    {
        return Fail("the table cannot be encoded: " + error);
    }
    Print(*document + "\n");
    return EXIT_OK;
}

// Adds the prefix and the line break itself, so a message should carry neither. Returning the exit
// code lets callers report and leave in one statement.
int SaveInspector::Fail(const std::string& message)
{
    std::fprintf(m_err, "grondal-save: %s\n", message.c_str());
    return EXIT_FAILED;
}

// Called only with at least one key. Two keys A and B give "2 corrupt buckets: A, B".
int SaveInspector::FailCorrupt(const std::vector<std::string>& bucketKeys)
{
    std::string names;
    for (const std::string& key : bucketKeys)
    {
        names += (names.empty() ? "" : ", ") + key;
    }
    return Fail(std::to_string(bucketKeys.size()) +
                (bucketKeys.size() == 1 ? " corrupt bucket: " : " corrupt buckets: ") + names);
}

void SaveInspector::Print(const std::string& text)
{
    // Written by length and not as a format string, so percent signs and zero bytes go out
    // unchanged.
    std::fwrite(text.data(), 1, text.size(), m_out);
}
