/*
 * Measures the preference stores: single reads and writes on the in-memory one, and whole saves to
 * disk on the SQLite one. All of them use the same 10,000 keys and walk them in order, so no
 * single entry is hit repeatedly. The save benchmarks put a store in a temporary folder and differ
 * in how much has changed since the previous save: all entries or ten.
 */
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/SqlitePrefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int ENTRIES = 10000;

// Keys share long prefixes, as grouped save data does. Entry 123 becomes
// VQCore.SaveData.bucket23.key123: 50 buckets of 200 keys each, with the full index at the end
// keeping every key unique.
std::vector<std::string> MakeKeys()
{
    std::vector<std::string> keys;
    for (int i = 0; i < ENTRIES; ++i)
    {
        keys.push_back("VQCore.SaveData.bucket" + std::to_string(i % 50) + ".key" + std::to_string(i));
    }
    return keys;
}

// A data dir on the real disk (Save synchronises), removed afterwards.
struct BenchDataDir
{
    BenchDataDir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "grondal-prefs-bench-XXXXXX").string();
        // mkdtemp fills in the pattern itself and returns null on failure, in which case the path
        // is a fixed name relative to the working directory.
        path = ::mkdtemp(pattern.data()) ? pattern : std::string("grondal-prefs-bench");
    }
    ~BenchDataDir() { std::filesystem::remove_all(path); }
    std::string path;
};

void BM_PrefsGetInt(benchmark::State& state)
{
    const std::vector<std::string> keys = MakeKeys();
    MemoryPrefs prefs;
    // Filled before the loop, so every timed read finds its key and the default is not returned.
    for (int i = 0; i < ENTRIES; ++i)
    {
        prefs.SetInt(keys[i], i);
    }
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(prefs.GetInt(keys[i], 0));
        // Wraps from 9999 back to 0, so the run can last for any number of iterations.
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetString(benchmark::State& state)
{
    const std::vector<std::string> keys = MakeKeys();
    MemoryPrefs prefs;
    for (int i = 0; i < ENTRIES; ++i)
    {
        prefs.SetString(keys[i], std::string(64, 'v'));
    }
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(prefs.GetString(keys[i], ""));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_PrefsGetString);

// Overwriting keys that already hold a value, most of them already pending.
void BM_PrefsSetInt(benchmark::State& state)
{
    const std::vector<std::string> keys = MakeKeys();
    // Starts empty: the first 10,000 iterations insert their keys, and the ones after that
    // overwrite them.
    MemoryPrefs prefs;
    size_t i = 0;
    int value = 0;
    for (auto _ : state)
    {
        prefs.SetInt(keys[i], ++value);
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsSetString(benchmark::State& state)
{
    const std::vector<std::string> keys = MakeKeys();
    // Built once, outside the loop, so that making the 64 characters isn't counted as part of
    // SetString.
    const std::string value(64, 'v');
    MemoryPrefs prefs;
    size_t i = 0;
    for (auto _ : state)
    {
        prefs.SetString(keys[i], value);
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_PrefsSetString);

// Save of 10,000 changed entries into prefs.sqlite3: one synchronised transaction.
void BM_SqlitePrefsSave10k(benchmark::State& state)
{
    const std::vector<std::string> keys = MakeKeys();
    // Declared before the store, so the store is destroyed first and the folder is removed after
    // it.
    BenchDataDir dir;
    auto prefs = SqlitePrefs::Open(dir.path);
    int generation = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // A new number each round makes every value differ from the one saved before, so all
        // 10,000 entries really change.
        ++generation;
        for (int i = 0; i < ENTRIES; ++i)
        {
            // Even entries are integers and odd ones strings, and each key keeps its type. In
            // round 3, key 0 gets 3 and key 1 gets {"value":3}.
            if (i % 2 == 0)
            {
                prefs->SetInt(keys[i], generation);
            }
            else
            {
                prefs->SetString(keys[i], "{\"value\":" + std::to_string(generation) + "}");
            }
        }
        state.ResumeTiming();
        std::string error;
        if (!prefs->Save(&error))
        {
            state.SkipWithError(error.c_str());
            // SkipWithError only marks the run as failed; the loop has to be left explicitly.
            break;
        }
    }
}
BENCHMARK(BM_SqlitePrefsSave10k)->Unit(benchmark::kMillisecond);

// The usual save point: a handful of changed entries among 10,000.
void BM_SqlitePrefsSaveFewOf10k(benchmark::State& state)
{
    const std::vector<std::string> keys = MakeKeys();
    BenchDataDir dir;
    auto prefs = SqlitePrefs::Open(dir.path);
    for (int i = 0; i < ENTRIES; ++i)
    {
        prefs->SetInt(keys[i], i);
    }
    // Writes the initial 10,000 entries off the clock, so the first timed save has only its own
    // ten changes to store.
    prefs->Save(nullptr);
    int generation = 0;
    for (auto _ : state)
    {
        ++generation;
        for (int i = 0; i < 10; ++i)
        {
            // Moves on by ten keys each round: round 1 changes keys 10 to 19, round 999 keys 9990
            // to 9999, and round 1000 wraps to keys 0 to 9. These ten writes are timed together
            // with the save.
            prefs->SetInt(keys[(generation * 10 + i) % ENTRIES], generation);
        }
        prefs->Save(nullptr);
    }
}
BENCHMARK(BM_SqlitePrefsSaveFewOf10k)->Unit(benchmark::kMillisecond);

} // namespace
