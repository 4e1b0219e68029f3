#pragma once

namespace VQCore::Native::Huq {

// A native SDK reached through the platform bridge.
class IVQAndroidNative
{
public:
    virtual ~IVQAndroidNative() = default;
    virtual void Initialize() = 0;
};

} // namespace VQCore::Native::Huq
