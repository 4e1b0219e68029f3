#pragma once

#include "services/location/IVQAndroidNative.h"

#include <memory>

namespace VQCore::Native::Huq {

// Holds the location-data SDK's native side; none on platforms without it.
class VQHuqNativeWrapper
{
public:
    explicit VQHuqNativeWrapper(std::unique_ptr<IVQAndroidNative> native) : m_native(std::move(native)) {}

    // False when this platform has no native side.
    bool Initialize()
    {
        if (!m_native)
            return false;
        m_native->Initialize();
        return true;
    }

private:
    std::unique_ptr<IVQAndroidNative> m_native;
};

} // namespace VQCore::Native::Huq
