#pragma once

// Copies of the shipped content with a changed tuning asset (ConfigParams),
// for runs that hold one behaviour apart from another. Each copy is made
// once per test process and passed to the game with --content.

#include "Process.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace e2e {

// The shipped content under `name`, its ConfigParams fields changed by `change`.
inline std::filesystem::path ContentWithTuning(const std::string& name,
                                               const std::function<void(nlohmann::json& fields)>& change)
{
    static TempDir scratch("grondal-e2e-content");
    const std::filesystem::path root = scratch.path() / name;
    if (std::filesystem::exists(root))
        return root;
    std::filesystem::copy(GRONDAL_CONTENT_DIR, root, std::filesystem::copy_options::recursive);
    const std::filesystem::path config = root / "resources" / "ConfigParams.json";
    nlohmann::json asset = nlohmann::json::parse(ReadFile(config));
    change(asset["fields"]);
    std::ofstream(config) << asset.dump(2) << "\n";
    return root;
}

// The stage ends as in the template's flow (a cleared stage restarts, rocket
// hits never end the game); every other switch stays as shipped.
inline void RestartStages(nlohmann::json& fields)
{
    fields["FlowData"].erase("ShowResultScreens");
    fields["FlowData"].erase("GiantHealth");
}

inline std::filesystem::path RestartingStagesContent()
{
    return ContentWithTuning("restarting-stages", RestartStages);
}

} // namespace e2e
