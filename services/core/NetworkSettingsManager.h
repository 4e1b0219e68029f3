#pragma once

namespace VQCore {

// Network settings. The engine reports no reachability yet, so the device counts as reachable
// unless told otherwise (tests, a future platform query).
class NetworkSettingsManager
{
public:
    enum class Reachability
    {
        NOT_REACHABLE,
        VIA_CARRIER_DATA,
        VIA_LOCAL_AREA_NETWORK,
    };

    void Initialise() {}
    Reachability GetReachability() const { return m_reachability; }
    void SetReachability(Reachability reachability) { m_reachability = reachability; }
    // Neither carrier data nor a local network reaches the internet.
    bool IsInAirplaneMode() const { return m_reachability == Reachability::NOT_REACHABLE; }

private:
    Reachability m_reachability = Reachability::VIA_LOCAL_AREA_NETWORK;
};

} // namespace VQCore
