// A content folder whose one scene file is arbitrary bytes, loaded as the game loads it: the
// scene loads, or the load is a ContentError and nothing of it stays; never a crash, an
// uncaught library exception or unbounded work.
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One folder for the whole run, removed at exit.
const std::filesystem::path& Folder()
{
    static const std::filesystem::path s_folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "grondal-content-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        const std::filesystem::path folder(pattern);
        std::filesystem::create_directories(folder / "scenes");
        std::ofstream(folder / "build.json") << R"({"scenes": ["Fuzz"]})";
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return folder;
    }();
    return s_folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto s_quiet = engine::Log::SetSink([](const engine::LogEntry&) {});
    {
        std::ofstream file(Folder() / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::World world;
    engine::ContentDatabase::Mount(world, Folder().string());
    world.sceneManager().LoadScene("Fuzz", engine::LoadSceneMode::ADDITIVE);
    try
    {
        world.sceneManager().FlushPending();
    } catch (const engine::ContentError&)
    {
        if (world.sceneManager().IsLoaded("Fuzz"))
            std::abort(); // a broken file half-loaded
        return 0;
    }
    // Whatever loaded plays a frame and goes.
    world.Step(1.0f / 60.0f);
    return 0;
}
