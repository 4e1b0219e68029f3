/*
 * Registers the palette's asset sets and can clear repeated assets from them. AssetSet is a type
 * of its own with its own Reflect, so it is registered as a record beside the config asset that
 * holds it.
 */
#include "toolkit/models/TemplatePaletteConfig.h"

#include "engine/content/TypeRegistry.h"

#include <algorithm>

void TemplatePaletteConfig::AssetSet::Reflect(engine::TypeBuilder<AssetSet>& type)
{
    type.Field("name", &AssetSet::name);
    type.Field("assetsPath", &AssetSet::assetsPath);
    type.Field("assets", &AssetSet::assets);
}

void TemplatePaletteConfig::Reflect(engine::TypeBuilder<TemplatePaletteConfig>& type)
{
    type.Field("assetSets", &TemplatePaletteConfig::assetSets);
    type.Field("cellSizeFactor", &TemplatePaletteConfig::cellSizeFactor);
    type.Field("displayNames", &TemplatePaletteConfig::displayNames);
}

void TemplatePaletteConfig::RemoveDuplicatedAssets()
{
    // Taken by reference, so the config itself changes. Each set is handled alone: an asset listed
    // in two sets stays in both.
    for (AssetSet& set : assetSets)
    {
        std::vector<std::string> kept;
        for (const std::string& asset : set.assets)
        {
            // Exact text comparison: a, b, a becomes a, b, while paths that differ in case both
            // stay.
            if (std::find(kept.begin(), kept.end(), asset) == kept.end())
                kept.push_back(asset);
        }
        set.assets = std::move(kept);
    }
}

ENGINE_REGISTER_RECORD(TemplatePaletteConfig::AssetSet);
ENGINE_REGISTER_ASSET(TemplatePaletteConfig);
