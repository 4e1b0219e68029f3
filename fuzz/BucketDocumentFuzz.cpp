// A stored bucket document on arbitrary bytes, through the store's own load path: the bucket loads
// or starts empty with its text kept aside, and the next save writes a document that loads.
#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefs.h"
#include "services/store/BucketDocument.h"
#include "services/store/SaveDataManager.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using VQCore::SaveData::BucketDocument;
using VQCore::SaveData::SaveDataManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto s_quiet = engine::Log::SetSink([](const engine::LogEntry&) {});
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The decoder alone, then the whole store on the same text.
    BucketDocument::Decode(text);

    auto prefs = std::make_shared<engine::MemoryPrefs>();
    prefs->SetString("BUCKET_CORE", text);
    SaveDataManager store(prefs);
    store.Initialise(nullptr);
    const bool corrupt = !store.GetCorruptBuckets().empty();
    if (corrupt && prefs->GetString("BUCKET_CORE.corrupt", "") != text)
    {
        std::abort(); // unreadable text must be kept aside
    }
    store.GetInt("PUSH_NOTIFICATION_COUNT");
    store.SetInt("PUSH_NOTIFICATION_COUNT", "fuzz", 1);
    if (!store.Save())
    {
        std::abort();
    }
    if (!BucketDocument::Decode(prefs->GetString("BUCKET_CORE", "")))
    {
        std::abort(); // what the store writes always loads
    }
    return 0;
}
