#pragma once

namespace VQCore {

// Web resources. Stand-in: nothing is fetched in this build.
class WebResourcesManager
{
public:
    void Initialise() {}
};

} // namespace VQCore
