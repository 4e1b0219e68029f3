// Loads grow linearly with their size: a build list of N scene names (each checked against the
// others for repeats) and a scene of N plain objects. Compare time per item across N.

#include "engine/content/ContentDatabase.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A content folder for one benchmark, removed when it goes.
class ContentFolder
{
public:
    // Makes a uniquely named folder under the system's temporary directory, with the scenes
    // subfolder already in place.
    ContentFolder()
    {
        // mkdtemp overwrites the six trailing X characters in place, so the pattern has to be a
        // writable string that ends in exactly those.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "grondal-content-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
        // An output stream doesn't create folders, so writing to scenes/Wide.json needs this one
        // to exist first.
        std::filesystem::create_directories(m_path / "scenes");
    }
    ~ContentFolder()
    {
        // The error_code overload reports a failed removal instead of throwing; an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    void Write(const std::string& relative, const std::string& text) const
    {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read straight afterwards.
        std::ofstream(m_path / relative, std::ios::binary) << text;
    }
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

void BM_BuildList(benchmark::State& state)
{
    ContentFolder folder;
    // For N = 3 the finished text is {"scenes": ["Scene0", "Scene1", "Scene2"]}: the comma goes in
    // front of each name but the first.
    std::string list = R"({"scenes": [)";
    for (int64_t i = 0; i < state.range(0); ++i)
        list += (i == 0 ? "\"Scene" : ", \"Scene") + std::to_string(i) + "\"";
    folder.Write("build.json", list + "]}");
    for (auto _ : state)
    {
        // Built and destroyed in each iteration, so the time covers both reading the list and
        // freeing it.
        engine::ContentDatabase content(folder.path());
        benchmark::DoNotOptimize(content.buildList().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildList)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SceneOfPlainObjects(benchmark::State& state)
{
    ContentFolder folder;
    folder.Write("build.json", R"({"scenes": ["Wide"]})");
    std::string scene = R"({"objects": [)";
    // Ids start at 1. The first entry has id 1 and name O0, plus one child without an id, so one
    // counted item stands for two objects.
    for (int64_t i = 0; i < state.range(0); ++i)
        scene += std::string(i == 0 ? "" : ", ") + R"({"id": )" + std::to_string(i + 1) + R"(, "name": "O)" +
                 std::to_string(i) +
                 R"(", "transform": {"position": [1, 2, 3]}, "children": [{"name": "C"}]})";
    folder.Write("scenes/Wide.json", scene + "]}");
    for (auto _ : state)
    {
        // A new world per iteration keeps scenes from piling up; its setup and teardown are part
        // of the measured time.
        engine::World world;
        engine::ContentDatabase::Mount(world, folder.path());
        world.sceneManager().LoadScene("Wide", engine::LoadSceneMode::ADDITIVE);
        world.sceneManager().FlushPending();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneOfPlainObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
