#pragma once

#include <functional>

namespace VQCore {

// The advertising-identifier consent prompt. This platform shows none.
class IDFAManager
{
public:
    void Initialise() {}
    // Calls back at once when a callback is given.
    void TryShowIDFAUsingTimeBomb(const std::function<void()>& callback)
    {
        if (callback)
        {
            callback();
        }
    }
};

} // namespace VQCore
