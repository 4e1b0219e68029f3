/*
 * Holds the single set of service accessors and controls their lifetime. The Install overloads
 * hand a new accessor to Keep, which fills the matching slot only while it is empty; the getters
 * lend out the raw pointer from that slot, and Reset empties the slots again. Ownership stays here
 * throughout, so a pointer from a getter is valid only until Reset. Nothing here locks the slots.
 */
#include "services/facade/Gantry.h"

#include "services/facade/GantryAdsAccess.h"
#include "services/facade/GantryAnalyticsAccess.h"
#include "services/facade/GantryAttributionAccess.h"
#include "services/facade/GantryAudioAccess.h"
#include "services/facade/GantryCoreAccess.h"
#include "services/facade/GantryCrossPromotionAccess.h"
#include "services/facade/GantryGDPRAccess.h"
#include "services/facade/GantryGameCoreAccess.h"
#include "services/facade/GantryHapticsAccess.h"
#include "services/facade/GantryRatingAccess.h"

// Constructor and destructor are defined here because the header only declares the accessor
// classes, and unique_ptr needs the complete types to delete them.
Gantry::Gantry() = default;
Gantry::~Gantry() = default;

Gantry& Gantry::Instance()
{
    // Created on first use and never destroyed, so services outlive every component that uses them.
    static Gantry* s_instance = new Gantry();
    return *s_instance;
}

// Moves the accessor into its slot if that slot is free. A null or second accessor is refused, and
// the refused object is destroyed with the parameter, leaving the installed one and pointers to it
// untouched.
template <class T> bool Gantry::Keep(std::unique_ptr<T>& slot, std::unique_ptr<T> access)
{
    if (slot || !access)
    {
        return false;
    }
    slot = std::move(access);
    return true;
}

Gantry::AdsAccess* Gantry::Ads()
{
    return Instance().m_adsAccess.get();
}
Gantry::AnalyticsAccess* Gantry::Analytics()
{
    return Instance().m_analyticsAccess.get();
}
Gantry::AttributionAccess* Gantry::Attribution()
{
    return Instance().m_attributionAccess.get();
}
Gantry::AudioAccess* Gantry::Audio()
{
    return Instance().m_audioAccess.get();
}
Gantry::CoreAccess* Gantry::Core()
{
    return Instance().m_coreAccess.get();
}
Gantry::CrossPromotionAccess* Gantry::CrossPromotion()
{
    return Instance().m_crossPromotionAccess.get();
}
Gantry::GameCoreAccess* Gantry::GameCore()
{
    return Instance().m_gameCoreAccess.get();
}
Gantry::GDPRAccess* Gantry::GDPR()
{
    return Instance().m_gdprAccess.get();
}
Gantry::HapticsAccess* Gantry::Haptics()
{
    return Instance().m_hapticsAccess.get();
}
Gantry::RatingAccess* Gantry::Rating()
{
    return Instance().m_ratingAccess.get();
}

// The accessor's static type selects the overload and with it the slot, so a new service needs its
// own member, getter, Install overload and line in Reset.
bool Gantry::Install(std::unique_ptr<AdsAccess> access)
{
    return Keep(Instance().m_adsAccess, std::move(access));
}
bool Gantry::Install(std::unique_ptr<AnalyticsAccess> access)
{
    return Keep(Instance().m_analyticsAccess, std::move(access));
}
bool Gantry::Install(std::unique_ptr<AttributionAccess> access)
{
    return Keep(Instance().m_attributionAccess, std::move(access));
}
bool Gantry::Install(std::unique_ptr<AudioAccess> access)
{
    return Keep(Instance().m_audioAccess, std::move(access));
}
bool Gantry::Install(std::unique_ptr<CoreAccess> access)
{
    return Keep(Instance().m_coreAccess, std::move(access));
}
bool Gantry::Install(std::unique_ptr<CrossPromotionAccess> access)
{
    return Keep(Instance().m_crossPromotionAccess, std::move(access));
}
bool Gantry::Install(std::unique_ptr<GameCoreAccess> access)
{
    return Keep(Instance().m_gameCoreAccess, std::move(access));
}
bool Gantry::Install(std::unique_ptr<GDPRAccess> access)
{
    return Keep(Instance().m_gdprAccess, std::move(access));
}
bool Gantry::Install(std::unique_ptr<HapticsAccess> access)
{
    return Keep(Instance().m_hapticsAccess, std::move(access));
}
bool Gantry::Install(std::unique_ptr<RatingAccess> access)
{
    return Keep(Instance().m_ratingAccess, std::move(access));
}

// Empties the slots but keeps the hub object itself, so Install works again afterwards. Each slot
// already reads as null while its accessor is being destroyed, so a destructor that asks for its
// own service gets null.
void Gantry::Reset()
{
    Gantry& gantry = Instance();
    // Later services may use earlier ones while they go, so drop them in reverse start-up order.
    gantry.m_hapticsAccess.reset();
    gantry.m_audioAccess.reset();
    gantry.m_ratingAccess.reset();
    gantry.m_crossPromotionAccess.reset();
    gantry.m_adsAccess.reset();
    gantry.m_attributionAccess.reset();
    gantry.m_gdprAccess.reset();
    gantry.m_analyticsAccess.reset();
    gantry.m_gameCoreAccess.reset();
    gantry.m_coreAccess.reset();
}
