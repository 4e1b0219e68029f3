#pragma once

#include <cstdint>

namespace Grondal::Gameplay {

// Which hand parent holds a grabbed prop. Content spells it "CRATE" or "BARREL".
enum class ThrowableObjectType : int32_t
{
    CRATE = 0,
    BARREL = 1,
};

} // namespace Grondal::Gameplay
