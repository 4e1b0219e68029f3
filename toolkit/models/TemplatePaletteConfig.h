#pragma once

#include "engine/content/ContentFwd.h"
#include "toolkit/GenericConfig.h"

#include <string>
#include <vector>

// The sets of assets a scene-editing palette offers (asset
// "TemplatePaletteConfig"). Assets are named by their resource paths.
class TemplatePaletteConfig : public VQGameplay::GenericConfig<TemplatePaletteConfig>
{
public:
    static constexpr const char* TYPE_NAME = "TemplatePaletteConfig";

    struct AssetSet
    {
        std::string name;
        // Folder the set is filled from.
        std::string assetsPath;
        std::vector<std::string> assets;

        static void Reflect(engine::TypeBuilder<AssetSet>& type);
    };

    static void Reflect(engine::TypeBuilder<TemplatePaletteConfig>& type);

    // In every set, keeps the first occurrence of each asset, in order.
    void RemoveDuplicatedAssets();

    std::vector<AssetSet> assetSets;
    float cellSizeFactor = 0.5f;
    bool displayNames = true;
};
