#pragma once

#include <memory>

// The service hub behind Tarvo: one accessor per service. The start-up component
// (VQCore::Bootstrap) initialises the accessors in its fixed order; each accessor's static
// Initialise creates it only when none exists yet, so the first initialisation wins. A getter
// returns null while its service was never initialised.
//
//     if (Gantry::AnalyticsAccess* analytics = Gantry::Analytics())
//         analytics->AddEvent(event);
class Gantry
{
public:
    class AdsAccess;
    class AnalyticsAccess;
    class AttributionAccess;
    class AudioAccess;
    class CoreAccess;
    class CrossPromotionAccess;
    class GameCoreAccess;
    class GDPRAccess;
    class HapticsAccess;
    class RatingAccess;

    Gantry(const Gantry&) = delete;
    Gantry& operator=(const Gantry&) = delete;
    ~Gantry();

    static AdsAccess* Ads();
    static AnalyticsAccess* Analytics();
    static AttributionAccess* Attribution();
    static AudioAccess* Audio();
    static CoreAccess* Core();
    static CrossPromotionAccess* CrossPromotion();
    static GameCoreAccess* GameCore();
    static GDPRAccess* GDPR();
    static HapticsAccess* Haptics();
    static RatingAccess* Rating();

    // Used by the accessors' Initialise: keeps the accessor unless one of its kind exists (false).
    static bool Install(std::unique_ptr<AdsAccess> access);
    static bool Install(std::unique_ptr<AnalyticsAccess> access);
    static bool Install(std::unique_ptr<AttributionAccess> access);
    static bool Install(std::unique_ptr<AudioAccess> access);
    static bool Install(std::unique_ptr<CoreAccess> access);
    static bool Install(std::unique_ptr<CrossPromotionAccess> access);
    static bool Install(std::unique_ptr<GameCoreAccess> access);
    static bool Install(std::unique_ptr<GDPRAccess> access);
    static bool Install(std::unique_ptr<HapticsAccess> access);
    static bool Install(std::unique_ptr<RatingAccess> access);

    // Drops every accessor and the services they hold (end of process, or a test that starts a
    // fresh run); the next start-up initialises them again.
    static void Reset();

private:
    Gantry();
    static Gantry& Instance();
    template <class T> static bool Keep(std::unique_ptr<T>& slot, std::unique_ptr<T> access);

    std::unique_ptr<AdsAccess> m_adsAccess;
    std::unique_ptr<AnalyticsAccess> m_analyticsAccess;
    std::unique_ptr<AttributionAccess> m_attributionAccess;
    std::unique_ptr<AudioAccess> m_audioAccess;
    std::unique_ptr<CoreAccess> m_coreAccess;
    std::unique_ptr<CrossPromotionAccess> m_crossPromotionAccess;
    std::unique_ptr<GameCoreAccess> m_gameCoreAccess;
    std::unique_ptr<GDPRAccess> m_gdprAccess;
    std::unique_ptr<HapticsAccess> m_hapticsAccess;
    std::unique_ptr<RatingAccess> m_ratingAccess;
};
