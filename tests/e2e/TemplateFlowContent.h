#pragma once

// The shipped content as the template's own flow plays it: the same stages
// and tuning, without the ConfigParams.FlowData record (missing means every
// switch off), so a cleared stage restarts and rocket hits never end the game.
// Runs that hold the template's flow pass it with --content.

#include "Process.h"
#include "TempDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace e2e {

inline const std::filesystem::path& TemplateFlowContent()
{
    static TempDir scratch("grondal-e2e-template-flow");
    static const std::filesystem::path content = [] {
        const std::filesystem::path root = scratch.path() / "content";
        std::filesystem::copy(GRONDAL_CONTENT_DIR, root, std::filesystem::copy_options::recursive);
        const std::filesystem::path config = root / "resources" / "ConfigParams.json";
        nlohmann::json asset = nlohmann::json::parse(ReadFile(config));
        asset["fields"].erase("FlowData");
        std::ofstream(config) << asset.dump(2) << "\n";
        return root;
    }();
    return content;
}

} // namespace e2e
