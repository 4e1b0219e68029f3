#pragma once

#include <string>
#include <vector>

// Marks a field that names a sorting layer. Its editor drawer reads the
// sorting layers from the project settings; `s_layers` is the order in which
// the service overlay screens draw.
class SortingLayerAttribute
{
public:
    struct SortingLayerOrder
    {
        SortingLayerOrder(std::string name, int index, int id)
            : name(std::move(name)), index(index), uniqueId(id)
        {}

        std::string name;
        int index = 0;
        int uniqueId = 0;
    };

    static constexpr const char* TAG_MANAGER_PATH = "content/settings/SortingLayers.json";
    static constexpr const char* SORTING_LAYERS_PROPERTY = "sortingLayers";
    static constexpr const char* RENDERER_SORTING_LAYER_PROPERTY = "sortingLayer";
    static constexpr const char* LAYERS_SETTINGS_TAB = "Layers";

    explicit SortingLayerAttribute(std::string layerName) : m_layerName(std::move(layerName)) {}

    const std::string& layerName() const { return m_layerName; }

    static inline const std::vector<std::string> s_layers = {
        "RateUsPopUp",
        "PopUpForceConnection",
        "ForceUpgradePopup",
        "BannerAdBlocker",
        "CrossPromotionBanner",
        "RewardAdBlocker",
        "PopUpClearInterstitial",
        "PopUpInfo",
        "PopUpGDPR",
        "FakeSplashScreen",
        "CrossPromoInterstitial",
        "LoadingScreen",
        "IDFAPopUp",
    };

private:
    std::string m_layerName;
};
