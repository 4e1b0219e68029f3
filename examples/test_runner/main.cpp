// The in-game test runner. The tests the game ships (marked with VQ_UNIT_TEST) run one at a time in
// a headless world, some over several frames; each result is printed, and the results are written
// as JSON to VQTools/tmp/TarvoUnitTestResults_MODE.json under the data folder (MODE reduced to one
// safe file-name component).
//
//   example-test_runner --data-dir DIR [--mode TEXT]
//
// Exits 0 when every test passed and the file was written, 1 otherwise, 2 on bad arguments.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "tools/testrunner/VQUnitTestNodeManager.h"
#include "tools/testrunner/VQUnitTestRunner.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

using namespace VQCore::UnitTest;

namespace {

// Enough for every shipped test; a test that never reports stops the run, and this ends it.
constexpr int MAX_FRAMES = 600;

int Usage(const char* problem)
{
    std::fprintf(stderr, "example-test_runner: %s\nusage: example-test_runner --data-dir DIR [--mode TEXT]\n",
                 problem);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Initialise: the data folder and the mode text.
    std::string dataDir;
    std::string mode = "EDIT_MODE";
    for (int i = 1; i < argc; ++i)
    {
        const std::string flag = argv[i];
        if ((flag == "--data-dir" || flag == "--mode") && i + 1 < argc)
            (flag == "--data-dir" ? dataDir : mode) = argv[++i];
        else
            return Usage(("unknown or incomplete argument " + flag).c_str());
    }
    if (dataDir.empty())
        return Usage("--data-dir is required");
    engine::Application::SetPersistentDataPath(dataDir);

    engine::World world;
    auto* runner = engine::GameObject::Create("UnitTestRunner")->AddComponent<VQUnitTestRunner>();
    runner->SetModeType(mode);

    // Update: frames until the runner is through.
    int frames = 0;
    while (!runner->finished() && frames < MAX_FRAMES)
    {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    if (!runner->finished())
    {
        std::printf("the run stopped: a test never reported\n");
        return 1;
    }

    // Report: every result, then the file as written.
    bool allPassed = true;
    const VQUnitTestNodeManager::GroupMap* tests = runner->manager()->nodeInfoGroupEDIT();
    for (const auto& [group, nodes] : *tests)
    {
        for (const auto& node : nodes)
        {
            std::printf("%s  %s / %s\n", node->outputCallback() ? "passed" : "FAILED", group.c_str(),
                        node->testName().c_str());
            allPassed = allPassed && node->outputCallback();
        }
    }
    std::printf("%d frames\n", frames);
    if (!runner->written())
    {
        std::printf("no result file was written\n");
        return 1;
    }
    const auto path = VQUnitTestNodeManager::ResultFilePath(mode);
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    std::printf("results: %s\n%s\n", path.string().c_str(), text.str().c_str());
    return allPassed ? 0 : 1;
}
