// The store's budgets: a read or write at most 200 ns; Save() of every bucket holding 10,000 keys in
// all at most 5 ms; a cold load of the same data for comparison.
#include "engine/platform/MemoryPrefs.h"
#include "services/store/SaveDataManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using VQCore::SaveData::SaveDataManager;

// One registered key per SDK bucket; sub-keys spread the 10,000 values over all ten buckets.
const char* const KEYS[] = {"vendor_id",
                            "stats_boot_count",
                            "debugger_settings",
                            "progress_manager_level_index",
                            "PUSH_NOTIFICATION_COUNT",
                            "MUSIC_ENABLED",
                            "haptic_enabled",
                            "item_json",
                            "sent_player_install_event",
                            "current_cv"};
constexpr int TOTAL_KEYS = 10000;

// Key and value type cycle separately: i % 10 picks the key and i % 3 the type. As 10 and 3 share
// no factor, each key gets ints, floats and strings, 1,000 sub-keys in all. For i = 25 that is
// KEYS[5], "MUSIC_ENABLED", with sub-key "25" and the float 9.25.
void Fill(SaveDataManager& store)
{
    for (int i = 0; i < TOTAL_KEYS; ++i)
    {
        const char* key = KEYS[i % std::size(KEYS)];
        // The sub-key is i itself, so no write replaces an earlier one and the total stays at
        // 10,000.
        const std::string subKey = std::to_string(i);
        switch (i % 3)
        {
        case 0:
            // The largest product, 9999 * 7919 = 79,182,081, still fits an int; check this when
            // raising TOTAL_KEYS.
            store.SetInt(key, subKey, i * 7919);
            break;
        case 1:
            store.SetFloat(key, subKey, static_cast<float>(i) * 0.37f);
            break;
        default:
            store.SetString(key, subKey, "value text " + subKey);
            break;
        }
    }
}

std::unique_ptr<SaveDataManager> NewStore(std::shared_ptr<engine::MemoryPrefs> prefs)
{
    auto store = std::make_unique<SaveDataManager>(std::move(prefs));
    store->Initialise(nullptr);
    return store;
}

void BM_StoreGetInt(benchmark::State& state)
{
    auto store = NewStore(std::make_shared<engine::MemoryPrefs>());
    Fill(*store);
    // Fill writes under sub-keys only, so the plain key needs a value of its own before the timed
    // reads.
    store->SetInt("stats_boot_count", {}, 3);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(store->GetInt("stats_boot_count"));
    }
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreSetInt(benchmark::State& state)
{
    auto store = NewStore(std::make_shared<engine::MemoryPrefs>());
    Fill(*store);
    int value = 0;
    for (auto _ : state)
    {
        // Counting up makes each write differ from the value the previous pass left.
        store->SetInt("stats_boot_count", {}, ++value);
    }
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreGetIntWithSubKey(benchmark::State& state)
{
    auto store = NewStore(std::make_shared<engine::MemoryPrefs>());
    Fill(*store);
    for (auto _ : state)
    {
        // 4321 % 10 is 1, so Fill has put this sub-key under KEYS[1], the key read here.
        benchmark::DoNotOptimize(store->GetInt("stats_boot_count", "4321"));
    }
}
BENCHMARK(BM_StoreGetIntWithSubKey);

void BM_StoreSetIntWithSubKey(benchmark::State& state)
{
    auto store = NewStore(std::make_shared<engine::MemoryPrefs>());
    Fill(*store);
    int value = 0;
    for (auto _ : state)
    {
        store->SetInt("stats_boot_count", "4321", ++value);
    }
}
BENCHMARK(BM_StoreSetIntWithSubKey);

// Every bucket dirty, as after a session that touched all of them.
void BM_StoreSaveAllBuckets(benchmark::State& state)
{
    auto store = NewStore(std::make_shared<engine::MemoryPrefs>());
    Fill(*store);
    int value = 0;
    for (auto _ : state)
    {
        // These ten writes are timed together with Save(). They reuse one sub-key, so the first
        // pass adds ten entries and later passes only overwrite them.
        for (const char* key : KEYS)
        {
            store->SetInt(key, "dirty", ++value);
        }
        if (!store->Save())
        {
            state.SkipWithError("save failed");
        }
    }
}
BENCHMARK(BM_StoreSaveAllBuckets)->Unit(benchmark::kMillisecond);

void BM_StoreColdLoad(benchmark::State& state)
{
    // Held outside the stores, so what the first one saves is still there for each store built in
    // the loop.
    auto prefs = std::make_shared<engine::MemoryPrefs>();
    {
        auto store = NewStore(prefs);
        Fill(*store);
        store->Save();
    }
    for (auto _ : state)
    {
        // A pass times construction, Initialise() and, as the store dies at the end of the body,
        // its destruction too.
        auto store = NewStore(prefs);
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_StoreColdLoad)->Unit(benchmark::kMillisecond);

} // namespace
